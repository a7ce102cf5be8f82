#pragma once
// Shared fixture for tests of the shipped start-up and gameplay scenes over the real content
// folder: a throw-away profile folder, the event bus cleared and the normal mode.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BuildInfo.h"
#include "EngineTest.h"
#include "TempFolder.h"
#include "framework/EventSystemServiceStatic.h"
#include "persistence/SaveController.h"
#include "platform/net/HttpSystem.h"
#include "platform/sdk/core/SdkSystem.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "session/LevelController.h"

namespace level_test {

class GuiFixture : public testing_support::EngineTest {
 protected:
  std::string ContentRoot() const override { return std::string(PINPATH_SOURCE_DIR) + "/content"; }
  void SetUp() override {
    EventSystemServiceStatic::Clear();
    temp_.emplace("pinpath-gui");  // each test starts as a new player
    data_ = temp_->String();
    engine::DataFolder::Set(data_);
    engine::Prefs::Open(engine::DataFolder::File("prefs.json"));
    SaveController::UnloadProfile();
    LevelController::gameMode = GameMode::Normal;
    EngineTest::SetUp();
    // The start-up's services answer through these, as in the game.
    engine_->System<engine::HttpSystem>();
    engine_->System<sdk::SdkSystem>();
  }
  void TearDown() override {
    EngineTest::TearDown();
    EventSystemServiceStatic::Clear();
    SaveController::UnloadProfile();
    engine::Prefs::Close();
    temp_.reset();
  }
  bool LevelLoaded(const std::string& name) { return engine_->Scenes().GetSceneByName(name) != nullptr; }

  std::optional<testing_support::TempFolder> temp_;
  std::string data_;
};

}  // namespace level_test
