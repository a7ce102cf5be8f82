#include <SDL.h>
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "SessionFixture.h"
#include "config/GameConfig.h"
#include "framework/ServiceProvider.h"
#include "monetization/NoAdsController.h"
#include "platform/engine/ObjectSearch.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/BackKeyController.h"
#include "screens/PopupAdNotify.h"
#include "screens/PopupAsk.h"
#include "screens/PopupLose.h"
#include "screens/PopupWin.h"
#include "session/GUIController.h"
#include "session/GameController.h"

namespace {

// Escape pressed on the shipped home and gameplay screens, through the window's event queue.
class BackKeyTest : public level_test::GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    auto& render = engine_->System<engine::RenderSystem>();
    ASSERT_TRUE(render.Init({.headless = true}));
    render.SetDrawing(false);  // events only
  }
  void PressBack() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    Step();
  }
  void Open(const char* scene) {
    ASSERT_NE(engine_->Scenes().LoadScene(scene), nullptr);
    Step(60 * 3);
  }
};

TEST_F(BackKeyTest, OnTheHomeScreenBackAsksBeforeQuitting) {
  Open("Main Menu");
  PressBack();
  PopupAsk* ask = PopupAsk::Instance();
  ASSERT_NE(ask, nullptr);
  ASSERT_TRUE(ask->IsShowing());
  EXPECT_EQ(ask->titleText.Get()->text, BackKeyController::QUIT_TITLE);
  EXPECT_EQ(ask->contentText.Get()->text, BackKeyController::QUIT_QUESTION);
  PressBack();  // back again answers no
  EXPECT_FALSE(ask->IsShowing());
  EXPECT_FALSE(engine_->QuitRequested());

  PressBack();
  ASSERT_TRUE(ask->IsShowing());
  ask->yesButton.Get()->Press();
  EXPECT_TRUE(engine_->QuitRequested());
  EXPECT_FALSE(ask->IsShowing());
}

TEST_F(BackKeyTest, InALevelBackLeavesForTheHomeScreen) {
  Open("GUI");
  ASSERT_TRUE(LevelLoaded("Level 1"));
  GUIController* gui = GUIController::Instance();
  ASSERT_NE(gui, nullptr);
  gui->skinButton.Get()->GetComponent<engine::Button>()->Press();
  ASSERT_TRUE(gui->selectSkinPanel.Get()->ActiveSelf());
  PressBack();  // the skin picker over the level closes first
  EXPECT_FALSE(gui->selectSkinPanel.Get()->ActiveSelf());
  EXPECT_TRUE(LevelLoaded("Level 1"));
  PressBack();
  Step(2);
  EXPECT_TRUE(LevelLoaded("Main Menu"));
  EXPECT_FALSE(LevelLoaded("GUI"));
  EXPECT_FALSE(LevelLoaded("Level 1"));
  EXPECT_FALSE(engine_->QuitRequested());
}

// Leaving a level by back is a way home like the home button: it passes the interstitial gate.
TEST_F(BackKeyTest, LeavingALevelByBackPassesTheInterstitialGate) {
  // What the start-up scene would hold, kept over the scene loads: the services with an ad
  // provider, and the config.
  engine::GameObject* services = Make("Services");
  services->AddComponent<Tessel::ServiceProvider>();
  auto* ads = Make("Ads", services->transform())->AddComponent<level_test::CountingAds>();
  engine::DontDestroyOnLoad(services);
  engine::GameObject* configObject = Make("Config");
  GameConfig* config = configObject->AddComponent<GameConfig>();
  config->allow_bannerinter = 1;
  config->rate_us_first_show = 100;  // no rating prompt due: it would hold the interstitial back
  engine::DontDestroyOnLoad(configObject);
  for (bool noAds : {false, true}) {
    SCOPED_TRACE(noAds ? "ads removed" : "ads on");
    if (noAds) NoAdsController::ActiveNoAds();
    Open("GUI");
    ASSERT_TRUE(LevelLoaded("Level 1"));
    ASSERT_EQ(Tessel::ServiceProvider::Ads(), ads);
    ads->interRequests = 0;
    PressBack();
    Step(2);
    EXPECT_TRUE(LevelLoaded("Main Menu"));
    EXPECT_EQ(ads->interRequests, noAds ? 0 : 1);
  }
}

TEST_F(BackKeyTest, BackClosesTheTopPopupFirst) {
  Open("GUI");
  GameController* game = GameController::Find();
  game->Lose();
  Step(70);
  auto* lose = dynamic_cast<PopupLose*>(game->losePopup.Get());
  ASSERT_TRUE(lose->IsShowing());
  PopupAdNotify* notice = PopupAdNotify::Instance();
  ASSERT_NE(notice, nullptr);
  notice->Show("Ad not ready");
  EXPECT_EQ(BackKeyController::TopPopup(), notice);

  PressBack();  // the notice over the lose screen goes first
  EXPECT_FALSE(notice->IsShowing());
  EXPECT_TRUE(lose->IsShowing());
  PressBack();  // then the lose screen tries again
  Step(2);
  EXPECT_FALSE(lose->IsShowing());
  EXPECT_FALSE(game->isOver);
  EXPECT_TRUE(LevelLoaded("Level 1"));
  EXPECT_FALSE(LevelLoaded("Main Menu"));

  // The win screen cannot be skipped before it offers its no-thanks way out.
  game->Win(true);
  Step(80);  // the win card follows the chest's burst
  auto* win = dynamic_cast<PopupWin*>(game->winPopup.Get());
  ASSERT_TRUE(win->IsShowing());
  PressBack();
  EXPECT_TRUE(win->IsShowing());
  EXPECT_FALSE(win->noThanksPressed);
}

}  // namespace
