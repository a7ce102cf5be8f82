/*
 * Drives the level controller over generated level lists: which map it plays, which scene it loads
 * and what it saves after a win. Tests that need scenes call UseLevels first, then write the saved
 * progress, then add the controller, because the controller reads both on its first frame, which
 * Step runs. After that, PrepareNextLevel records the win, UpdateCurrentMap picks the next map and
 * NextLevel with another Step swaps the scene. Game mode, profile, prefs and event listeners are
 * static state shared by all tests, so the fixture resets them around each one.
 */
#include "session/LevelController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <set>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "FakeRemoteConfig.h"
#include "LevelTestContent.h"
#include "analytics/AnalyticController.h"
#include "config/GameConfig.h"
#include "framework/EventSystemServiceStatic.h"
#include "framework/ServiceProvider.h"
#include "persistence/SaveController.h"
#include "platform/engine/Random.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"

namespace {

using level_test::FakeRemoteConfig;
using level_test::LevelTestContent;

class LevelControllerTest : public testing_support::EngineTest {
 protected:
  // The constructor runs before SetUp, so a build list without levels is already written when
  // SetUp starts the engine.
  LevelControllerTest() { content_.WriteBuildList(LevelTestContent::Build(0)); }
  std::string ContentRoot() const override { return content_.Root(); }

  void SetUp() override {
    EventSystemServiceStatic::Clear();
    // The data folder must be set before File() builds the prefs path from it, or the prefs would
    // open in the folder set earlier.
    engine::DataFolder::Set(content_.DataDir());
    engine::Prefs::Open(engine::DataFolder::File("prefs.json"));
    // Progress lives in static fields, so the profile of the previous test has to go before this
    // one reads or sets any.
    SaveController::UnloadProfile();
    // Some tests switch to a challenge or chase mode and leave it set; the static would otherwise
    // carry over into the next test.
    LevelController::gameMode = GameMode::Normal;
    EngineTest::SetUp();
    // Seeded after the engine setup, so draws in the test body start from the same state whatever
    // the setup consumed.
    engine::Random::Seed(11);
  }
  void TearDown() override {
    EngineTest::TearDown();
    EventSystemServiceStatic::Clear();
    SaveController::UnloadProfile();
    engine::Prefs::Close();
  }

  // A build with these level scenes and the configuration over it.
  GameConfig* UseLevels(int normal, int chase = 0, int turn = 0) {
    content_.WriteBuildList(LevelTestContent::Build(normal, chase, turn));
    // The engine came up with the list without levels, so the new list has to be read again before
    // the configuration and controller use it.
    engine_->Scenes().ReadBuildList(content_.Root());
    return Make("Config")->AddComponent<GameConfig>();
  }
  // A controller that has not started yet (Init runs on its first frame).
  LevelController* AddController(int totalLevel = 0) {
    auto* controller = Make("Levels")->AddComponent<LevelController>();
    // Matters to tests that draw maps without a Step. Once the first frame has run, the count
    // comes from the configured levels: the campaign test passes nothing here and reads 100
    // afterwards.
    controller->totalLevel = totalLevel;
    return controller;
  }
  std::vector<std::string> LoadedLevelScenes() {
    std::vector<std::string> out;
    // Matching on "Level" catches all modes, such as "Level 3", "Level Time 3" and "Level Turn
    // Base 2", and leaves out the other scenes.
    for (engine::Scene* s : engine_->Scenes().LoadedScenes())
      if (s->Name().find("Level") != std::string::npos) out.push_back(s->Name());
    return out;
  }
  // Both ends are included, so Range(20, 99) holds 80 values.
  static std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
  }

  LevelTestContent content_;
};

TEST_F(LevelControllerTest, ReplayDrawsEveryIndexFrom20ToTheLastButOneBeforeRepeating) {
  LevelController* controller = AddController(100);
  std::vector<int> drawn;
  // With 100 levels the pool is 20 to 99, which is 80 maps. Exactly 80 draws that sort to that
  // range prove that none repeats and none is missing.
  for (int i = 0; i < 80; ++i) drawn.push_back(controller->GetRandomMapLevel());
  std::vector<int> sorted = drawn;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, Range(20, 99));
  EXPECT_NE(drawn, Range(20, 99));                   // drawn in a shuffled order
  const int next = controller->GetRandomMapLevel();  // a fresh pool
  EXPECT_GE(next, 20);
  EXPECT_LE(next, 99);
}

TEST_F(LevelControllerTest, SeededReplayOrderRepeats) {
  // Each call builds its own controller, so no half-used pool carries over and the seed alone
  // decides the order.
  auto draw = [&] {
    engine::Random::Seed(5);
    LevelController controller;
    controller.totalLevel = 60;
    std::vector<int> out;
    for (int i = 0; i < 15; ++i) out.push_back(controller.GetRandomMapLevel());
    return out;
  };
  EXPECT_EQ(draw(), draw());
}

TEST_F(LevelControllerTest, SmallCataloguesReplayAllButTheLastLevel) {
  const std::vector<std::pair<int, std::vector<int>>> cases = {
      {21, {20}}, {20, Range(1, 19)}, {10, Range(1, 9)}, {2, {1}}, {1, {1}}};
  for (const auto& [total, pool] : cases) {
    LevelController controller;
    controller.totalLevel = total;
    std::vector<int> drawn;
    for (size_t i = 0; i < pool.size(); ++i) drawn.push_back(controller.GetRandomMapLevel());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, pool) << total << " levels";
    // The loop has used up the whole pool, so this draw has to fill it again.
    const int again = controller.GetRandomMapLevel();  // refilled, never empty
    EXPECT_TRUE(std::find(pool.begin(), pool.end(), again) != pool.end()) << total << " levels";
  }
}

TEST_F(LevelControllerTest, CheckMapLevelKeepsIndicesInRange) {
  LevelController* controller = AddController(30);
  EXPECT_EQ(controller->CheckMapLevel(1), 1);
  EXPECT_EQ(controller->CheckMapLevel(30), 30);
  // An index outside 1 to 30 is replaced by a replay draw. The replay leaves out the last level,
  // hence 20 to 29, although 30 itself is a valid index.
  for (int outside : {0, -2, 31}) {
    const int m = controller->CheckMapLevel(outside);
    EXPECT_TRUE(m >= 20 && m <= 29) << outside << " gave " << m;
  }
}

TEST_F(LevelControllerTest, ExhaustedCampaignReplaysAndASavedLoopIndexPlaysAgain) {
  UseLevels(100);
  SaveController::SetHighestLevel(150);
  // Map 101 lies one past the 100 levels, which is what sends the controller into the replay. The
  // player's level number goes on independently, so the label still says 150.
  SaveController::SetHighestMap(101);
  LevelController* controller = AddController();
  Step();

  EXPECT_EQ(controller->totalLevel, 100);
  EXPECT_EQ(controller->CurrentLevel(), 150);
  EXPECT_EQ(controller->LevelLabel(), "Lv. 150");
  EXPECT_GE(controller->currentMap, 20);
  EXPECT_LE(controller->currentMap, 99);
  // The drawn map is saved with the level count it was drawn for, so that reopening the game gives
  // the same level instead of a new draw.
  EXPECT_EQ(SaveController::LoadedSaveData().levelSaveData.lastLoopMap, controller->currentMap);
  EXPECT_EQ(SaveController::LoadedSaveData().levelSaveData.lastTotalMap, 100);
  EXPECT_EQ(LoadedLevelScenes(), std::vector<std::string>{"Level " + std::to_string(controller->currentMap)});

  SaveController::LoadedSaveData().levelSaveData.lastLoopMap = 57;
  controller->Init();  // a new session over the same save
  EXPECT_EQ(controller->currentMap, 57);
}

TEST_F(LevelControllerTest, LevelsAddedByAnUpdateAreServedInOrderBeforeTheReplay) {
  UseLevels(120);
  // The save stands at map 101 from a catalogue of 100 levels, and 20 more now exist.
  SaveController::SetHighestLevel(150);
  SaveController::SetHighestMap(101);
  LevelController* controller = AddController();
  Step();

  std::vector<int> played = {controller->currentMap};
  for (int win = 0; win < 24; ++win) {
    // PrepareNextLevel has to come first: it moves the saved progress on, and UpdateCurrentMap
    // then picks the map from it.
    controller->PrepareNextLevel();
    controller->UpdateCurrentMap();
    played.push_back(controller->currentMap);
  }
  EXPECT_EQ(std::vector<int>(played.begin(), played.begin() + 20), Range(101, 120));
  // The first map and 24 wins make 25 plays. Twenty of them use up 101 to 120, and the last five
  // come from the replay range 20 to 119.
  for (size_t i = 20; i < played.size(); ++i) EXPECT_TRUE(played[i] >= 20 && played[i] <= 119) << played[i];
  // The saved map stops one past the last level, at 121, so levels added later would start there.
  // The level number counts every win: 150 + 24 = 174.
  EXPECT_EQ(SaveController::highestMap, 121);
  EXPECT_EQ(SaveController::highestLevel, 174);
  EXPECT_EQ(engine::Prefs::GetInt("HIGHEST_MAP"), 121);
}

TEST_F(LevelControllerTest, NextLevelSwapsTheSceneAndAnnouncesTheLevel) {
  FakeRemoteConfig* remote = Make("Services")->AddComponent<FakeRemoteConfig>();
  remote->values = FakeRemoteConfig::Defaults();
  remote->values["level_adjustment"] = R"([{"swap": "2-3"}])";
  remote->gameObject()->AddComponent<Tessel::ServiceProvider>()->_remoteConfig = remote;
  GameConfig* config = UseLevels(6);
  // The swap has to be in the configuration before the controller's first frame loads a scene.
  config->InitFromRemoteConfig();
  SaveController::SetHighestLevel(1);
  SaveController::SetHighestMap(1);
  std::vector<int> announced;
  EventSystemServiceStatic::AddListener(this, "ON_NEW_LEVEL", "levels", [&](const EventArgs& args) {
    announced.push_back(std::any_cast<int>(args[0]));
  });
  LevelController* controller = AddController();
  int loadRequests = 0;
  // Subscribed before the first Step so that the opening load is counted too; NextLevel makes the
  // second.
  controller->onLoadScene.Add([&] { ++loadRequests; });
  Step();
  ASSERT_EQ(LoadedLevelScenes(), std::vector<std::string>{"Level 1"});

  controller->PrepareNextLevel();
  controller->UpdateCurrentMap();
  controller->NextLevel();
  Step();

  EXPECT_EQ(controller->CurrentLevel(), 2);
  // The swap changes the scene that is loaded, not the progress: the map stays 2 while scene 3
  // plays.
  EXPECT_EQ(controller->currentMap, 2);
  EXPECT_EQ(LoadedLevelScenes(), std::vector<std::string>{"Level 3"});  // content 2 holds scene 3
  // Opening the first level announces nothing; the event comes with the move to level 2.
  EXPECT_EQ(announced, std::vector<int>{2});
  EXPECT_EQ(loadRequests, 2);
  EXPECT_EQ(SaveController::highestMap, 2);
}

TEST_F(LevelControllerTest, RestartReloadsTheSameLevelScene) {
  UseLevels(3);
  SaveController::SetHighestLevel(2);
  LevelController* controller = AddController();
  Step();
  engine::Scene* before = engine_->Scenes().GetSceneByName("Level 2");
  ASSERT_NE(before, nullptr);
  // The handle is copied now because the restart unloads this scene, and the pointer must not be
  // read afterwards.
  const int handle = before->Handle();
  controller->Restart();
  Step();
  engine::Scene* after = engine_->Scenes().GetSceneByName("Level 2");
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after->Handle(), handle);
  EXPECT_EQ(LoadedLevelScenes().size(), 1u);
}

TEST_F(LevelControllerTest, ChallengeWinAdvancesTheSelectionAndReportsCampaignProgress) {
  UseLevels(10, 0, 4);
  Make("Analytics")->AddComponent<AnalyticController>();
  LevelController::gameMode = GameMode::TurnBase;
  SaveController::SetHighestLevel(7);
  SaveController::selectedTurnBaseLevel = 2;
  auto* label = Make("Label");
  LevelController* controller = AddController();
  controller->levelText = label;
  Step();

  EXPECT_EQ(controller->totalLevel, 4);
  EXPECT_EQ(controller->CurrentLevel(), 2);
  EXPECT_EQ(LoadedLevelScenes(), std::vector<std::string>{"Level Turn Base 2"});
  // The start event carries the campaign level 7, not the selected challenge 2.
  EXPECT_TRUE(engine::Log::Contains(R"(LogEvent challenge_level_started {"level":7})"));
  EXPECT_FALSE(label->ActiveSelf());

  controller->PrepareNextLevel();
  // Winning challenge 2 marks it completed, selects 3 and saves that as the highest, while the
  // campaign level stays at 7.
  EXPECT_TRUE(SaveController::turnBaseSaveData.IsLevelCompleted(2));
  EXPECT_EQ(SaveController::selectedTurnBaseLevel, 3);
  EXPECT_EQ(engine::Prefs::GetInt("HighestTurnBaseLevel"), 3);
  EXPECT_EQ(SaveController::highestLevel, 7);
}

TEST_F(LevelControllerTest, ChaseBeyondItsLevelsPlaysTheLastOne) {
  UseLevels(10, 3);
  Make("Analytics")->AddComponent<AnalyticController>();
  LevelController::gameMode = GameMode::TimeChase;
  SaveController::SetHighestLevel(12);
  SaveController::SetHighestGameModeLevel(GameMode::TimeChase, 5);
  LevelController* controller = AddController();
  Step();

  EXPECT_EQ(controller->CurrentLevel(), 5);
  // Chase has no replay: level 5 of 3 is held at the last map. The saved level still counts on,
  // from 5 to 6.
  EXPECT_EQ(controller->currentMap, 3);
  EXPECT_EQ(LoadedLevelScenes(), std::vector<std::string>{"Level Time 3"});
  EXPECT_TRUE(engine::Log::Contains(R"(LogEvent chase_level_started {"level":12})"));
  controller->PrepareNextLevel();
  EXPECT_EQ(SaveController::highestTimeChaseLevel, 6);
  EXPECT_EQ(engine::Prefs::GetInt("HighestTimeChaseLevel"), 6);
}

TEST_F(LevelControllerTest, ModeAndConfigurationSurviveASceneLoadButTheControllerDoesNot) {
  GameConfig* config = UseLevels(3);
  LevelController::gameMode = GameMode::TimeChase;
  // A Ref reads as null once its object is destroyed, which a raw pointer could not show.
  engine::Ref<LevelController> controller = AddController();
  ASSERT_EQ(LevelController::Instance(), controller.Get());

  engine_->Scenes().LoadScene("Main Menu");
  // The load replaces the fixture's scene, so its pointer to it is dropped before the next frame.
  scene_ = nullptr;
  Step();

  EXPECT_EQ(LevelController::gameMode, GameMode::TimeChase);
  EXPECT_EQ(GameConfig::Instance(), config);
  EXPECT_FALSE(controller.Get());
  EXPECT_EQ(LevelController::Instance(), nullptr);
}

TEST_F(LevelControllerTest, ASecondControllerRemovesItself) {
  UseLevels(3);
  LevelController* first = AddController();
  engine::Ref<LevelController> second = AddController();
  // The duplicate goes away when its first frame runs; the controller added first stays the
  // instance.
  Step();
  EXPECT_EQ(LevelController::Instance(), first);
  EXPECT_FALSE(second.Get());
}

}  // namespace
