#pragma once
// Shared fixture for profile tests: a private data folder, an in-memory preference store, no
// cached profile and an empty event bus; SaveController objects are made in the test scene.
#include <filesystem>
#include <string>

#include "EngineTest.h"
#include "analytics/AnalyticController.h"
#include "framework/EventSystemServiceStatic.h"
#include "persistence/SaveController.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"

class ProfileFixture : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    folder_ = std::filesystem::temp_directory_path() /
              ("pinpath-profile-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine::DataFolder::Set(folder_.string());
    engine::Prefs::Close();
    SaveController::UnloadProfile();
    EventSystemServiceStatic::Clear();
  }
  void TearDown() override {
    EventSystemServiceStatic::Clear();
    EngineTest::TearDown();
    SaveController::UnloadProfile();
    engine::Prefs::Close();
    engine::DataFolder::Set("");
    std::filesystem::remove_all(folder_);
  }

  SaveController* MakeController() { return Make("SaveController")->AddComponent<SaveController>(); }
  // A catalogue object so the profile's analytics events are traced.
  void MakeAnalytics() { Make("Analytics")->AddComponent<AnalyticController>(); }
  void WriteProfileFile(const std::string& text) { ASSERT_TRUE(engine::AtomicFile::Write(SaveController::SavePath(), text)); }
  nlohmann::json ReadProfileFile() {
    auto text = engine::AtomicFile::Read(SaveController::SavePath());
    EXPECT_TRUE(text.has_value());
    return nlohmann::json::parse(text.value_or("null"));
  }

  std::filesystem::path folder_;
};
