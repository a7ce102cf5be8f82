/*
 * Runs the start-up and gameplay scenes frame by frame and checks what a player would see: which
 * scenes are loaded, what the HUD shows and what covers what. A test loads "Loading" to go through
 * the start-up, or "GUI" to land straight in Level 1, then steps until the wanted scene or
 * animation state is reached. GuiSceneTest adds a lookup of objects by path, and LaunchTest builds
 * on it for runs that ask for a scene or level through the static LaunchOptions. Sixty steps make
 * one second, so the step counts have to keep up with the intro, the popup delays and the loading
 * bar.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GuiFixture.h"
#include "config/GameConfig.h"
#include "framework/EventSystemServiceStatic.h"
#include "persistence/SaveController.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectSearch.h"
#include "platform/render/Camera.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/MainMenu.h"
#include "session/FastForwardController.h"
#include "session/GUIController.h"
#include "session/GameController.h"
#include "session/LevelController.h"

namespace {

// The shipped start-up and gameplay scenes over the real content folder.
class GuiSceneTest : public level_test::GuiFixture {
 protected:
  // "Root/Child/..." over the loaded scenes' root objects.
  engine::GameObject* Find(const std::string& path) {
    const std::string rootName = path.substr(0, path.find('/'));
    // For "Canvas/Top Panel/Coin Zone" the root is "Canvas" and the rest is "Top Panel/Coin Zone".
    // A path needs at least one slash: for a bare root name this substr would start past the end
    // and throw.
    const std::string rest = path.substr(rootName.size() + 1);
    for (engine::Scene* s : engine_->Scenes().LoadedScenes())
      for (engine::GameObject* root : s->RootObjects())
        if (root->Name() == rootName)
          if (engine::Transform* t = root->transform()->Find(rest)) return t->gameObject();
    return nullptr;
  }
};

TEST_F(GuiSceneTest, StartUpOpensTheHomeScreenAndPlayOpensTheFirstLevel) {
  ASSERT_NE(engine_->Scenes().LoadScene("Loading"), nullptr);
  // Waits up to ten seconds and stops as soon as the menu is loaded. The limit keeps a start-up
  // that never gets there from hanging the run, and the assertion below then reports it.
  for (int i = 0; i < 60 * 10 && !LevelLoaded("Main Menu"); ++i) Step();
  ASSERT_TRUE(LevelLoaded("Main Menu"));
  MainMenu* menu = engine::FindObjectOfType<MainMenu>();
  ASSERT_NE(menu, nullptr);
  menu->Play();
  for (int i = 0; i < 60 * 10 && !LevelLoaded("Level 1"); ++i) Step();
  EXPECT_TRUE(LevelLoaded("GUI"));
  ASSERT_TRUE(LevelLoaded("Level 1"));
  ASSERT_NE(GameController::Find(), nullptr);
  EXPECT_FALSE(GameController::Find()->isOver);
  EXPECT_EQ(LevelController::gameMode, GameMode::Normal);
}

TEST_F(GuiSceneTest, GameplayScreenShowsTheNormalHudAndOpensItsTransition) {
  ASSERT_NE(engine_->Scenes().LoadScene("GUI"), nullptr);
  Step(2);
  ASSERT_TRUE(LevelLoaded("Level 1"));
  for (const engine::LogLine& line : engine::Log::Recent())
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->gameObject()->Tag(), "MainCamera");
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5);

  GameController* game = GameController::Find();
  ASSERT_NE(game, nullptr);
  // The HUD label follows the level the controller is on.
  LevelController* levels = LevelController::Instance();
  ASSERT_NE(levels, nullptr);
  auto* label = levels->levelText.Get()->GetComponentInChildren<engine::Text>(true);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, levels->LevelLabel());
  // The label has to follow at once, without a step. The level is set back to 1 afterwards because
  // the restart at the end of the test must bring up Level 1 again.
  levels->SetCurrentLevel(7);
  EXPECT_EQ(label->text, "Lv. 7");
  levels->SetCurrentLevel(1);
  EXPECT_TRUE(game->buildingButton.Get()->ActiveSelf());
  EXPECT_FALSE(game->homeButton.Get()->ActiveSelf());
  EXPECT_FALSE(game->restartButton.Get()->ActiveSelf());
  EXPECT_NE(FastForwardController::Instance(), nullptr);
  engine::GameObject* coinText = Find("Canvas/Top Panel/Coin Zone/Coin Text");
  ASSERT_NE(coinText, nullptr);
  // The plain number matches the label only below 1,000 coins, since larger amounts are shown with
  // a separator.
  EXPECT_EQ(coinText->GetComponent<engine::Text>()->text, std::to_string(SaveController::coin));

  engine::Animator* transition = game->introAnimator.Get();
  ASSERT_NE(transition, nullptr);
  EXPECT_TRUE(transition->gameObject()->ActiveSelf());
  EXPECT_EQ(transition->CurrentStateName(), "Default");
  // The intro has reached Open 32 frames after the load, and 120 frames later, about 2.5 seconds
  // in all, its object and the GUI camera are off. Tests that need the bare HUD step 60 * 3
  // frames, which covers this.
  Step(30);
  EXPECT_EQ(transition->CurrentStateName(), "Open");
  Step(120);
  EXPECT_FALSE(transition->gameObject()->ActiveSelf());
  EXPECT_FALSE(game->guiCam.Get()->ActiveSelf());

  EventSystemServiceStatic::DispatchAll("ON_ACTIVE_LEVEL");
  EXPECT_TRUE(game->restartButton.Get()->ActiveSelf());
  // Pressed through its Button component, so the link from the HUD button to the restart is
  // covered too, which a direct RestartLevel call would miss.
  game->restartButton.Get()->GetComponent<engine::Button>()->Press();
  Step();
  EXPECT_TRUE(LevelLoaded("Level 1"));
  EXPECT_FALSE(game->restartButton.Get()->ActiveSelf());
}

TEST_F(GuiSceneTest, CountersFollowCoinsAndTicketsAndTheSkinButtonFollowsTheCharacter) {
  ASSERT_NE(engine_->Scenes().LoadScene("GUI"), nullptr);
  Step(2);
  // AddCoin takes a difference, so this ends at exactly 1500 from any balance; with 200 coins it
  // would add 1300.
  SaveController::AddCoin(1500 - SaveController::coin);
  SaveController::AddSkipAdTicket(3);
  EXPECT_EQ(Find("Canvas/Top Panel/Coin Zone/Coin Text")->GetComponent<engine::Text>()->text, "1,500");
  EXPECT_EQ(Find("Canvas/Top Panel/Skip Ad Ticket Zone/Quantity Text")->GetComponent<engine::Text>()->text,
            std::to_string(SaveController::skipAdRemain));

  GUIController* gui = GUIController::Instance();
  ASSERT_NE(gui, nullptr);
  engine::GameObject* skinButton = gui->skinButton.Get();
  engine::GameObject* panel = gui->selectSkinPanel.Get();
  EXPECT_TRUE(skinButton->ActiveSelf());
  skinButton->GetComponent<engine::Button>()->Press();
  EXPECT_TRUE(panel->ActiveSelf());
  gui->OnMCMove();
  EXPECT_FALSE(skinButton->ActiveSelf());
  EXPECT_FALSE(panel->ActiveSelf());
  GameController::Find()->RestartLevel(false);  // a new load offers the button again
  EXPECT_TRUE(skinButton->ActiveSelf());
}

TEST_F(GuiSceneTest, ComingSoonPanelSwapsWithTheTopBarAndGrowsIn) {
  ASSERT_NE(engine_->Scenes().LoadScene("GUI"), nullptr);
  Step(2);
  GameController* game = GameController::Find();
  game->ShowComingSoon(true);
  engine::GameObject* panel = game->comingSoonPanel.Get();
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_FALSE(game->topPanel.Get()->ActiveSelf());
  EXPECT_TRUE(game->guiCam.Get()->ActiveSelf());
  // Read before any step, so this is the size the growth starts from. The 70 frames that follow, a
  // little over a second, must bring it to 1.
  EXPECT_FLOAT_EQ(panel->transform()->LocalScale().x, 0);
  Step(70);
  EXPECT_FLOAT_EQ(panel->transform()->LocalScale().x, 1);
  game->ShowComingSoon(false);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_TRUE(game->topPanel.Get()->ActiveSelf());
}

}  // namespace

#include "BuildInfo.h"
#include "mechanisms/Bar.h"
#include "platform/engine/ObjectSearch.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace {

TEST_F(GuiSceneTest, NothingOfTheHudCoversTheLevelsPinsOnceTheIntroIsOver) {
  ASSERT_NE(engine_->Scenes().LoadScene("GUI"), nullptr);
  Step(60 * 3);
  ASSERT_TRUE(LevelLoaded("Level 1"));
  auto bars = engine::FindObjectsOfType<Bar>();
  ASSERT_FALSE(bars.empty());
  for (Bar* bar : bars) {
    engine::Vec3 p = bar->transform()->Position();
    // Casts a pointer at the bar's position through the UI; a hit means that a press meant for the
    // bar would meet the HUD first. The failure below does not end the test, so one run names each
    // covered bar.
    auto hits = engine::EventSystem::Current().RaycastAll(engine::Input::WorldToScreen({p.x, p.y}));
    for (auto& h : hits)
      ADD_FAILURE() << bar->gameObject()->Name() << " is covered by " << h.gameObject->Name();
  }
}

}  // namespace

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "screens/PopupLose.h"
#include "screens/PopupWin.h"

namespace {

// Screen corners of a UI rect.
void ScreenCorners(engine::GameObject* object, engine::Vec2 out[4]) {
  // The object needs a RectTransform that lies on a canvas. Its corners are turned from canvas
  // into screen coordinates in place, so that rects on different canvases can be compared.
  auto* rect = object->GetComponent<engine::RectTransform>();
  rect->GetCanvasCorners(out);
  for (int i = 0; i < 4; ++i) out[i] = rect->GetCanvas()->CanvasToScreen(out[i]);
}

// The win and lose screens count coins in a counter of their own: it sits where the HUD's is and
// the HUD's steps aside while the screen is up, so no two numbers are drawn over each other.
TEST_F(GuiSceneTest, WinAndLoseScreensShowOneCoinCounterInTheHudsPlace) {
  ASSERT_NE(engine_->Scenes().LoadScene("GUI"), nullptr);
  Step(60 * 3);
  engine::GameObject* hud = Find("Canvas/Top Panel/Coin Zone");
  ASSERT_NE(hud, nullptr);
  engine::Vec2 hudCorners[4];
  ScreenCorners(hud, hudCorners);
  GameController* game = GameController::Find();

  // counter is a function because the popup is to be looked up after open has run, not while the
  // table is built.
  struct Case {
    const char* name;
    std::function<void()> open;
    std::function<engine::GameObject*()> counter;
    std::function<void()> close;
  };
  const Case cases[] = {
      {"lose", [&] { game->Lose(); },
       [&] {
         // The HUD is measured at Coin Zone, the parent of its Coin Text, so the popup is measured
         // at the parent of its coin text as well. The cast gives access to coinText, which
         // belongs to the concrete popup.
         return dynamic_cast<PopupLose*>(game->losePopup.Get())
             ->coinText.Get()
             ->transform()
             ->Parent()
             ->gameObject();
       },
       [&] { game->RestartLevel(false); }},
      {"win", [&] { game->Win(true); },
       [&] {
         return dynamic_cast<PopupWin*>(game->winPopup.Get())
             ->coinText.Get()
             ->transform()
             ->Parent()
             ->gameObject();
       },
       [&] { game->winPopup.Get()->Hide(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(hud->ActiveInHierarchy());
    c.open();
    // The lose screen opens only after one second, which is 60 frames, so 90 leave it half a
    // second to appear.
    Step(90);
    engine::GameObject* counter = c.counter();
    ASSERT_TRUE(counter->ActiveInHierarchy());
    EXPECT_FALSE(hud->ActiveInHierarchy()) << "two coin counters on screen";
    engine::Vec2 corners[4];
    ScreenCorners(counter, corners);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(corners[i].x, hudCorners[i].x, 1);
      EXPECT_NEAR(corners[i].y, hudCorners[i].y, 1);
    }
    c.close();
    Step(2);
    EXPECT_FALSE(counter->ActiveInHierarchy());
    EXPECT_TRUE(hud->ActiveInHierarchy()) << "the HUD's counter is back once the screen is gone";
    EXPECT_EQ(Find("Canvas/Top Panel/Coin Zone/Coin Text")->GetComponent<engine::Text>()->text,
              std::to_string(SaveController::coin));
  }
}

}  // namespace

#include "character/Player.h"
#include "session/LaunchOptions.h"

namespace {

// A scene or level asked for on the command line opens through the start-up scene, which loads
// the profile and the configuration first.
class LaunchTest : public GuiSceneTest {
 protected:
  void TearDown() override {
    // The options are static and would otherwise steer the start-up of the next test. TearDown
    // also runs after a failed assertion, so the reset is not skipped then.
    LaunchOptions::Reset();
    GuiSceneTest::TearDown();
  }
  // The start-up sequence logs its progress as warnings, as it always did; errors are faults.
  void NoErrorsLogged() {
    for (const engine::LogLine& line : engine::Log::Recent())
      EXPECT_LT(line.level, engine::LogLevel::Error) << line.text;
  }
};

TEST_F(LaunchTest, AskedScenesShowTheLoadedProfile) {
  SaveController::LoadedSaveData();
  // Level 4 is saved and then dropped from memory, so the "LEVEL 4" on the menu has to come from
  // the start-up reading the stored profile.
  SaveController::SetHighestLevel(4);
  SaveController::Save();
  SaveController::UnloadProfile();  // a new run: nothing in memory until the start-up loads it
  LaunchOptions::scene = "Main Menu";
  // The asked scene opens once the remote values are in, as the home screen does: what it shows
  // may depend on them (the Christmas look, prices).
  bool configuredWhenOpened = false;
  const uint64_t token = engine_->Scenes().sceneLoaded.Add([&](engine::Scene* scene, engine::LoadSceneMode) {
    if (scene->Name() != "Main Menu") return;
    GameConfig* config = GameConfig::Instance();
    configuredWhenOpened = config && config->IsFetchComplete();
  });
  ASSERT_NE(engine_->Scenes().LoadScene("Loading"), nullptr);
  for (int i = 0; i < 60 * 10 && !LevelLoaded("Main Menu"); ++i) Step();
  // Removed before the next assertion can leave the test, because the handler writes to a local
  // variable that would then be gone.
  engine_->Scenes().sceneLoaded.Remove(token);
  ASSERT_TRUE(LevelLoaded("Main Menu"));
  Step(2);  // the menu starts
  EXPECT_TRUE(configuredWhenOpened);
  EXPECT_FALSE(LevelLoaded("Loading"));
  MainMenu* menu = engine::FindObjectOfType<MainMenu>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->levelText.Get()->text, "LEVEL 4");

  menu->Play();
  for (int i = 0; i < 60 * 5 && !LevelLoaded("Level 4"); ++i) Step();
  ASSERT_TRUE(LevelLoaded("Level 4"));
  EXPECT_EQ(LevelController::Instance()->LevelLabel(), "Lv. 4");
  NoErrorsLogged();
}

TEST_F(LaunchTest, AskedLevelPlaysWithTheConfigurationAndGoesOnAfterAWinOrALoss) {
  LaunchOptions::level = "Level 3";
  ASSERT_NE(engine_->Scenes().LoadScene("Loading"), nullptr);
  for (int i = 0; i < 60 * 10 && !LevelLoaded("Level 3"); ++i) Step();
  ASSERT_TRUE(LevelLoaded("Level 3"));
  EXPECT_FALSE(LevelLoaded("Loading"));
  Step(60 * 3);  // past the configuration's first read of the remote values
  NoErrorsLogged();

  GameController* game = GameController::Find();
  ASSERT_NE(game, nullptr);
  game->Win(true);  // no win screen on its own: straight on to the next level
  Step(3);
  EXPECT_FALSE(LevelLoaded("Level 3"));
  ASSERT_TRUE(LevelLoaded("Level 4"));
  EXPECT_FALSE(game->isOver);
  ASSERT_NE(engine::FindObjectOfType<Player>(), nullptr);

  // The run was started for Level 3 but has moved on, so the restart after this loss must reload
  // Level 4, the level now being played, and not the one asked for at launch.
  game->Lose();
  game->RestartLevel(false);
  Step(3);
  EXPECT_TRUE(LevelLoaded("Level 4"));
  EXPECT_FALSE(game->isOver);
}

}  // namespace

#include "framework/EventSystemServiceStatic.h"
#include "platform/ui/Slider.h"
#include "screens/PopupLoading.h"

namespace {

// The loading screen is up from the first frame; its bar runs towards the loading time-out and
// finishes within half a second once the configuration has been read, then the home screen opens.
TEST_F(GuiSceneTest, LoadingScreenShowsAtOnceAndItsBarFollowsTheStartUp) {
  ASSERT_NE(engine_->Scenes().LoadScene("Loading"), nullptr);
  Step();
  PopupLoading* loading = engine::FindObjectOfType<PopupLoading>();
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(loading->IsShowing());
  ASSERT_NE(engine::Camera::Main(), nullptr);
  engine::Slider* bar = loading->slider.Get();
  ASSERT_NE(bar, nullptr);
  // Together with the single step above this makes 60 frames. With a loadingTime of 8 the bar
  // should stand near 1 / 8 = 0.125, give or take 0.03.
  Step(59);  // one second of the eight
  EXPECT_NEAR(bar->NormalizedValue(), 1.f / loading->loadingTime, 0.03f);
  EXPECT_FALSE(LevelLoaded("Main Menu"));

  // From here the bar has half a second, 30 frames, to fill. After 15 it should have covered about
  // half of what was left, and the factor 0.4 allows some slack: from 0.125 it must pass 0.125 +
  // 0.875 * 0.4 = 0.475. Another 20 steps make 35, which is past the end of the fill and leaves a
  // few frames for the change to the home screen.
  EventSystemServiceStatic::DispatchAll("ON_FETCH_REMOTE_CONFIG_COMPLETE");
  const float at = bar->NormalizedValue();
  Step(15);
  EXPECT_GT(bar->NormalizedValue(), at + (1 - at) * 0.4f);
  Step(20);
  EXPECT_TRUE(LevelLoaded("Main Menu"));
  EXPECT_FALSE(LevelLoaded("Loading"));
}

}  // namespace
