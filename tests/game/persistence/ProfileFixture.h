#pragma once
// Shared fixture for profile tests: a private data folder, an in-memory preference store, no
// cached profile and an empty event bus; SaveController objects are made in the test scene.
#include <filesystem>
#include <optional>
#include <string>

#include "EngineTest.h"
#include "TempFolder.h"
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
    temp_.emplace("pinpath-profile");
    folder_ = temp_->Path();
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
    temp_.reset();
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

  std::optional<testing_support::TempFolder> temp_;
  std::filesystem::path folder_;
};
