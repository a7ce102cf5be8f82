/*
 * Checks the rules of a play session: what winning, losing, restarting, skipping and asking for a
 * hint do to the level, the HUD, the time scale and the number of interstitial requests. A test
 * builds a screen through SessionTest, calls the controllers or dispatches level events, and reads
 * the result from the fixture's objects. Scene changes are read after a Step, which lets the swap
 * finish. Bonus flags, hint progress, tickets and the time scale are static, so they outlive a
 * level reload. Three parameterized suites run one body over a table of cases.
 */
#include "session/GameController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SessionFixture.h"
#include "hints/HintController.h"
#include "monetization/NoAdsController.h"

namespace {

using level_test::CountingAds;
using level_test::SessionTest;

TEST_F(SessionTest, RestartWithinOneSecondSuppressesLoseScreen) {
  BuildScreen();
  game->Lose();
  EXPECT_TRUE(game->isOver);
  StepSeconds(0.5f);
  game->RestartLevel(false);
  StepSeconds(1.0f);
  EXPECT_FALSE(lose->IsShowing());
  EXPECT_FALSE(game->isOver);
}

TEST_F(SessionTest, LoseScreenOpensAfterOneSecondOfRealTimeEvenWhenTimeIsFast) {
  BuildScreen();
  engine::Time::SetTimeScale(3);
  game->Lose();
  EXPECT_EQ(engine::Time::TimeScale(), 1.f);  // losing stops fast-forward
  engine::Time::SetTimeScale(0);              // e.g. an ad covering the screen
  // At scale 0 game time stands still, so only unscaled time can open the screen. It is still
  // closed after 0.9 seconds and open after 0.9 + 0.2 = 1.1.
  StepSeconds(0.9f);
  EXPECT_FALSE(lose->IsShowing());
  StepSeconds(0.2f);
  EXPECT_TRUE(lose->IsShowing());
}

struct BonusCase {
  const char* name;
  std::function<void(GameController&)> action;
  bool kept;
};

class BonusFlagTest : public SessionTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(BonusFlagTest, BonusFlagsSurviveOnlyAPlainRestart) {
  BuildScreen(GameMode::TurnBase);
  GameController::isBonusTurn = true;
  GameController::isBonusSeconds = true;
  GetParam().action(*game);
  EXPECT_EQ(GameController::isBonusTurn, GetParam().kept);
  EXPECT_EQ(GameController::isBonusSeconds, GetParam().kept);
}

// RestartLevel keeps both flags for the replay, while RestartLevelFromUi drops them just as a win,
// a loss or a reset does. The two restarts are therefore not interchangeable while a bonus is
// active.
INSTANTIATE_TEST_SUITE_P(
    Actions, BonusFlagTest,
    ::testing::Values(BonusCase{"RestartLevel", [](GameController& g) { g.RestartLevel(false); }, true},
                      BonusCase{"RestartLevelFromUi", [](GameController& g) { g.RestartLevelFromUi(false); },
                                false},
                      BonusCase{"Win", [](GameController& g) { g.Win(false); }, false},
                      BonusCase{"Lose", [](GameController& g) { g.Lose(); }, false},
                      BonusCase{"ResetBonus", [](GameController& g) { g.ResetBonus(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionTest, RestartUnloadsTheOldInstanceAndLoadsTheSameNameInOneFrame) {
  BuildScreen();
  ASSERT_EQ(LevelScenes().size(), 1u);
  // The old and the new instance have the same name, so it takes the handle to tell a reload from
  // a scene left alone.
  const int oldHandle = LevelScenes().front()->Handle();
  game->isMoving = true;
  game->RestartLevel(false);
  EXPECT_FALSE(game->isMoving);
  Step();
  auto scenes = LevelScenes();
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes.front()->Name(), "Level 1");
  EXPECT_NE(scenes.front()->Handle(), oldHandle);
}

TEST_F(SessionTest, SkipLevelAdvancesLikeAWinWithoutWinScreenOrInterstitial) {
  CountingAds* ads = AddAds();
  BuildScreen();
  // With the flag off, a win without a win screen asks for an interstitial as it moves on, as the
  // next test shows. The count of 0 below thus tells a skip from a win.
  config->Int_before_screen = false;
  game->SkipLevel();
  Step();
  EXPECT_EQ(SaveController::highestLevel, 2);
  EXPECT_EQ(levels->CurrentLevel(), 2);
  EXPECT_EQ(LevelSceneName(), "Level 2");
  EXPECT_TRUE(engine::Log::Contains("level_victory", engine::LogLevel::Info));
  EXPECT_FALSE(game->isOver);
  EXPECT_EQ(ads->interRequests, 0);
}

TEST_F(SessionTest, WinWithoutWinScreenTemplateStillMovesOnAndRunsTheGateOnce) {
  CountingAds* ads = AddAds();
  BuildScreen();
  // Each round wins one level, from 1 to 2 and then to 3, hence Level 3 at the end. The count is
  // cleared per round, so 1 means a single request for that win whichever way the flag is set.
  for (bool before : {false, true}) {
    ads->interRequests = 0;
    config->Int_before_screen = before;
    game->Win(true);
    Step();
    EXPECT_EQ(ads->interRequests, 1) << "Int_before_screen " << before;
    EXPECT_FALSE(game->isOver);
  }
  EXPECT_EQ(LevelSceneName(), "Level 3");
}

struct GateCase {
  const char* name;
  std::function<void(GameConfig&)> setUp;
  int expectedRequests;
};

class GateTest : public SessionTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateTest, InterstitialGate) {
  CountingAds* ads = AddAds();
  BuildScreen();  // the player is on level 1
  GetParam().setUp(*config);
  game->CheckAndShowAd(true);
  EXPECT_EQ(ads->interRequests, GetParam().expectedRequests);
}

// The rate-us cases depend on how far rate_us_first_show lies ahead of level 1. Values 2 and 4 are
// 1 and 3 levels ahead and block the ad; 5 is 4 ahead and 1 is the current level, and both let it
// through.
INSTANTIATE_TEST_SUITE_P(
    Rules, GateTest,
    ::testing::Values(GateCase{"Allowed", [](GameConfig&) {}, 1},
                      GateCase{"NoAdsBought", [](GameConfig&) { NoAdsController::ActiveNoAds(); }, 0},
                      GateCase{"BannerInterOff", [](GameConfig& c) { c.allow_bannerinter = 0; }, 0},
                      GateCase{"RateUsInOneLevel", [](GameConfig& c) { c.rate_us_first_show = 2; }, 0},
                      GateCase{"RateUsInThreeLevels", [](GameConfig& c) { c.rate_us_first_show = 4; }, 0},
                      GateCase{"RateUsInFourLevels", [](GameConfig& c) { c.rate_us_first_show = 5; }, 1},
                      GateCase{"RateUsThisLevel", [](GameConfig& c) { c.rate_us_first_show = 1; }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionTest, LoseAsksForTheInterstitialOnlyWithIntBeforeScreen) {
  CountingAds* ads = AddAds();
  BuildScreen();
  game->Lose();
  EXPECT_EQ(ads->interRequests, 0);
  game->RestartLevel(false);
  config->Int_before_screen = true;
  game->Lose();
  EXPECT_EQ(ads->interRequests, 1);
}

TEST_F(SessionTest, RewardedHintRestartsOnlyAfterAControlWasUsed) {
  BuildScreen();
  Make("Hints")->AddComponent<HintController>();  // the level's hint sequence
  HintController::hintingLevel = 0;
  SaveController::AddSkipAdTicket(2);  // the reward gate spends tickets before videos
  const int before = LevelScenes().front()->Handle();
  game->ShowAskHint();
  Step();
  EXPECT_EQ(LevelScenes().front()->Handle(), before);
  EXPECT_EQ(HintController::hintingLevel, 1);
  EXPECT_TRUE(engine::Log::Contains("Hint_RV_gameplay_screen", engine::LogLevel::Info));

  // This marks the level as used. The next hint then comes with a reload, which clears the mark
  // again, so a new handle and a false LevelActivated belong together.
  EventSystemServiceStatic::DispatchAll("ON_ACTIVE_LEVEL");
  EXPECT_TRUE(game->LevelActivated());
  game->ShowAskHint();
  Step();
  ASSERT_EQ(LevelScenes().size(), 1u);
  EXPECT_NE(LevelScenes().front()->Handle(), before);
  EXPECT_FALSE(game->LevelActivated());
  // Two tickets were added and two hints granted at one ticket each, which leaves 2 - 2 = 0.
  EXPECT_EQ(SaveController::skipAdRemain, 0);
}

TEST_F(SessionTest, RewardedHintWithoutTicketOrVideoGrantsNothing) {
  BuildScreen();
  Make("Hints")->AddComponent<HintController>();
  HintController::hintingLevel = 0;
  // The level counts as used, so a hint granted here would show twice: as a raised hintingLevel
  // and as a new scene handle.
  EventSystemServiceStatic::DispatchAll("ON_ACTIVE_LEVEL");
  const int before = LevelScenes().front()->Handle();
  game->ShowAskHint();
  Step();
  EXPECT_EQ(HintController::hintingLevel, 0);
  EXPECT_EQ(LevelScenes().front()->Handle(), before);
}

// home and building are expected right after the screen is built, restartAfterUse once a control
// was used, and hintAfterNewLevel after a win has brought in the next level.
struct HudCase {
  GameMode mode;
  bool home, building, restartAfterUse, hintAfterNewLevel;
};

class HudTest : public SessionTest, public ::testing::WithParamInterface<HudCase> {};

TEST_P(HudTest, HudButtonsPerMode) {
  const HudCase c = GetParam();
  BuildScreen(c.mode);
  EXPECT_EQ(home->ActiveSelf(), c.home);
  EXPECT_EQ(building->ActiveSelf(), c.building);
  EXPECT_FALSE(restart->ActiveSelf());
  EXPECT_EQ(hint->gameObject()->ActiveSelf(), c.mode == GameMode::Normal);
  EventSystemServiceStatic::DispatchAll("ON_ACTIVE_LEVEL");
  EXPECT_EQ(restart->ActiveSelf(), c.restartAfterUse);
  game->Win(false);  // next level: "ON_NEW_LEVEL"
  Step();
  EXPECT_EQ(hint->gameObject()->ActiveSelf(), c.hintAfterNewLevel);
  EXPECT_FALSE(restart->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Modes, HudTest,
                         ::testing::Values(HudCase{GameMode::Normal, false, true, true, true},
                                           HudCase{GameMode::TimeChase, true, false, false, false},
                                           HudCase{GameMode::TurnBase, true, false, false, false}),
                         [](const auto& info) { return GameModeName(info.param.mode); });

TEST_F(SessionTest, ActiveHintHidesTheHintButtonAndNewLevelStopsItsEffect) {
  BuildScreen();
  config->hint_RV_gameplay_screen_animation = true;  // the effect is offered only with the flag on
  game->ShowHintButtonEffect(true);
  EXPECT_TRUE(hint->IsEffectActive());
  EventSystemServiceStatic::DispatchAll("ON_ACTIVE_HINT");
  EXPECT_FALSE(hint->gameObject()->ActiveSelf());
  game->Win(false);
  Step();
  EXPECT_TRUE(hint->gameObject()->ActiveSelf());
  EXPECT_FALSE(hint->IsEffectActive());
}

TEST_F(SessionTest, FastForwardIsOfferedOnEachMoveAndStopsWhenTheCharacterArrives) {
  BuildScreen();
  engine::GameObject* button = fastForward->fastForwardButton.Get()->gameObject();
  fastForward->OnMCMove();
  EXPECT_TRUE(button->ActiveSelf());
  fastForward->fastForwardButton.Get()->Press();
  EXPECT_FALSE(button->ActiveSelf());
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), fastForward->timeScaleFastForward);
  fastForward->OnMCMove();  // already fast: no button
  EXPECT_FALSE(button->ActiveSelf());
  fastForward->StopFastForward();  // the character reached its waypoint
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
  fastForward->OnMCMove();
  EXPECT_TRUE(button->ActiveSelf());
  // Fast-forward is started again and cut short by a restart. The time scale is global, so without
  // the reset the reloaded level would go on running fast.
  fastForward->FastForward();
  game->RestartLevel(false);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
  EXPECT_FALSE(button->ActiveSelf());
}

TEST_F(SessionTest, FastForwardIsNeverOfferedInTheSpecialModes) {
  BuildScreen(GameMode::TimeChase);
  fastForward->OnMCMove();
  EXPECT_FALSE(fastForward->fastForwardButton.Get()->gameObject()->ActiveSelf());
}

TEST_F(SessionTest, TurnBaseLossIsRecordedAsFailed) {
  BuildScreen(GameMode::TurnBase);
  game->Lose();
  EXPECT_TRUE(SaveController::turnBaseSaveData.IsLevelFailed(1));
}

// The interstitial is asked for once per won level: before the win screen with Int_before_screen,
// else when the win screen closes.
TEST_F(SessionTest, WinScreenGatesTheInterstitialOnceOnEitherSideOfTheScreen) {
  CountingAds* ads = AddAds();
  BuildScreen();
  // The fixture's screen has no win popup, so the test adds one. Its object is switched off first,
  // so that the popup starts closed.
  engine::GameObject* winObject = Make("Win");
  winObject->SetActive(false);
  PopupWin* win = winObject->AddComponent<PopupWin>();
  game->winPopup = win;
  for (bool before : {true, false}) {
    ads->interRequests = 0;
    config->Int_before_screen = before;
    game->Win(true);
    // With the flag on, the request is made here and the count must still be 1 after closing, so
    // closing adds none. With it off, the count is 0 here and closing adds the one.
    EXPECT_EQ(ads->interRequests, before ? 1 : 0);
    StepSeconds(4);
    ASSERT_TRUE(win->IsShowing());
    EXPECT_TRUE(game->isOver);
    win->OnNextLevelBtnClick();
    StepSeconds(6);
    EXPECT_FALSE(game->isOver) << "Int_before_screen " << before;
    EXPECT_EQ(ads->interRequests, 1) << "Int_before_screen " << before;
  }
  EXPECT_EQ(LevelSceneName(), "Level 3");
}

}  // namespace
