/*
 * Builds a running gameplay screen over scratch content, so a test can drive play by stepping
 * frames and then inspect the level scenes and popups. The constructor writes the scene list,
 * SetUp points the static services at a new data folder, and BuildScreen creates the objects in
 * waking order. Mode, event bus, profile, preferences and time scale are static and outlive a
 * test, so SetUp and TearDown both put them back. The screen pointers can be used only after
 * BuildScreen.
 */
#pragma once
// A gameplay screen for session tests: configuration, level controller, session controller with
// its HUD buttons, fast-forward button and lose screen, over a temporary build of empty level
// scenes. Awake order matches the GUI scene: the level controller wakes first.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "LevelTestContent.h"
#include "analytics/AnalyticController.h"
#include "config/GameConfig.h"
#include "framework/EventSystemServiceStatic.h"
#include "framework/ServiceProvider.h"
#include "monetization/AdsProvider.h"
#include "persistence/SaveController.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "screens/PopupLose.h"
#include "screens/PopupWin.h"
#include "session/FastForwardController.h"
#include "session/GameController.h"
#include "session/HintButton.h"
#include "session/LevelController.h"

namespace level_test {

// An ad provider that counts the interstitials asked of it.
class CountingAds : public Tessel::AdsProvider {
 public:
  int interRequests = 0;
  // Answers true to every request without showing anything, so callers take their success path.
  bool ShowInter() override {
    ++interRequests;
    return true;
  }
};

class SessionTest : public testing_support::EngineTest {
 protected:
  // Runs before SetUp, so the scene list is on disk before the engine starts. It holds 4 screens
  // and 5 + 3 + 3 levels, 15 scenes in all.
  SessionTest() { content_.WriteBuildList(LevelTestContent::Build(5, 3, 3)); }
  std::string ContentRoot() const override { return content_.Root(); }

  void SetUp() override {
    EventSystemServiceStatic::Clear();
    // The data folder must be set before the next line asks it for the path of prefs.json.
    engine::DataFolder::Set(content_.DataDir());
    engine::Prefs::Open(engine::DataFolder::File("prefs.json"));
    SaveController::UnloadProfile();
    LevelController::gameMode = GameMode::Normal;
    GameController::isBonusTurn = GameController::isBonusSeconds = false;
    EngineTest::SetUp();
    // A fixed seed makes random choices repeat from run to run.
    engine::Random::Seed(5);
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    // The base teardown comes first, while profile and preferences are still open for any object
    // that uses them as it goes.
    EngineTest::TearDown();
    EventSystemServiceStatic::Clear();
    SaveController::UnloadProfile();
    engine::Prefs::Close();
    LevelController::gameMode = GameMode::Normal;
  }

  // Builds the screen in `mode` and runs its first frame (the first level scene loads).
  void BuildScreen(GameMode mode = GameMode::Normal) {
    LevelController::gameMode = mode;
    Make("Save")->AddComponent<SaveController>();  // loads the profile values
    Make("Analytics")->AddComponent<AnalyticController>();
    // Set after SaveController is added, since loading the profile could overwrite it.
    SaveController::selectedTurnBaseLevel = 1;
    config = Make("Config")->AddComponent<GameConfig>();
    config->allow_bannerinter = 1;
    config->rate_us_first_show = 100;
    levels = Make("Levels")->AddComponent<LevelController>();
    engine::GameObject* hud = Make("HUD");
    home = Make("Home", hud->transform());
    building = Make("Building", hud->transform());
    restart = Make("Restart", hud->transform());
    restart->AddComponent<engine::Button>();
    hint = Make("Hint", hud->transform())->AddComponent<HintButton>();
    engine::GameObject* loseObject = Make("Lose", hud->transform());
    // Inactive before the popup is added, so it does not wake until it is shown.
    loseObject->SetActive(false);
    lose = loseObject->AddComponent<PopupLose>();
    engine::GameObject* ffButton = Make("FastForward", hud->transform());
    ffButton->SetActive(false);
    auto* button = ffButton->AddComponent<engine::Button>();
    engine::GameObject* ffObject = Make("FF");
    ffObject->SetActive(false);  // references are set before it wakes, as content does
    fastForward = ffObject->AddComponent<FastForwardController>();
    fastForward->fastForwardButton = button;
    ffObject->SetActive(true);
    // This object is active, so the controller wakes before the references below are set. They
    // must all be in place before the first frame.
    game = Make("Game")->AddComponent<GameController>();
    game->homeButton = home;
    game->buildingButton = building;
    game->restartButton = restart;
    game->hintButton = hint;
    game->losePopup = lose;
    Step(2);
  }
  CountingAds* AddAds() {
    engine::GameObject* services = Make("Services");
    services->AddComponent<Tessel::ServiceProvider>();
    return Make("Ads", services->transform())->AddComponent<CountingAds>();
  }
  // Matches by substring: "Level 2", "Level Time 1" and "Level Turn Base 1" count, while none of
  // the four screen names contains "Level".
  std::vector<engine::Scene*> LevelScenes() {
    std::vector<engine::Scene*> out;
    for (engine::Scene* s : engine_->Scenes().LoadedScenes())
      if (s->Name().find("Level") != std::string::npos) out.push_back(s);
    return out;
  }
  // With no level or several loaded it returns text such as "<2 level scenes>", so a name
  // comparison fails with the count in its message.
  std::string LevelSceneName() {
    auto scenes = LevelScenes();
    return scenes.size() == 1 ? scenes.front()->Name()
                              : "<" + std::to_string(scenes.size()) + " level scenes>";
  }
  // Frames of real time at 60 frames per second.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.f + 0.5f)); }

  // Deletes its folder with the fixture, after TearDown has closed what was opened in it.
  LevelTestContent content_;
  GameConfig* config = nullptr;
  LevelController* levels = nullptr;
  GameController* game = nullptr;
  FastForwardController* fastForward = nullptr;
  PopupLose* lose = nullptr;
  HintButton* hint = nullptr;
  engine::GameObject* home = nullptr;
  engine::GameObject* building = nullptr;
  engine::GameObject* restart = nullptr;
};

}  // namespace level_test
