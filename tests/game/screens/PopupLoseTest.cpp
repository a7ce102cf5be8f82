/*
 * Drives the lose screen through a real loss, with its panels, texts and buttons put together by
 * hand in code. Build makes the objects and fills the screen's references, so it comes before
 * LoseLevel, which ends the game and waits until the screen is up. The tests then press the
 * buttons kept by the fixture and read the result from the screen, from the log and from state
 * shared through SaveController, GameController and HintController. A parameterised test compares
 * what the three modes show, and the single tests follow one button or one series of losses each.
 */
#include "ScreensFixture.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonGraphic.h"
#include "skins/SkinHelper.h"
#include "skins/SkinLoader.h"

namespace screens_test {

// The lose screen of the session fixture with its panels, texts and buttons.
class LoseTest : public ScreensTest {
 protected:
  // Each object becomes a child of the lose screen's own transform. The order of the assignments
  // is free, but all of them must be done before LoseLevel opens the screen.
  void Build(GameMode mode) {
    BuildScreen(mode);
    engine::Transform* root = lose->transform();
    auto object = [&](const char* name) { return Make(name, root); };
    auto text = [&](const char* name) { return object(name)->AddComponent<engine::Text>(); };
    lose->normalPanel = object("Normal");
    lose->newModePanel = object("NewMode");
    lose->turnBasePanel = object("TurnBase");
    lose->timeChasePanel = object("TimeChase");
    // The screen refers to hint and skip as whole objects, so the Button components are kept
    // separately for the tests to press.
    engine::GameObject* hintObject = object("Hint");
    hintBtn = hintObject->AddComponent<engine::Button>();
    lose->hintButton = hintObject;
    engine::GameObject* skipObject = object("Skip");
    skipBtn = skipObject->AddComponent<engine::Button>();
    lose->skipLevelButton = skipObject;
    lose->adIcon = object("AdIcon");
    lose->levelText = text("LevelText");
    lose->coinText = text("Coins");
    lose->helpText = text("Help");
    lose->addTurnText = text("AddTurn");
    lose->addSecondText = text("AddSecond");
    lose->descriptionText = text("Description");
    retryBtn = object("Retry")->AddComponent<engine::Button>();
    // One retry button serves every mode here, so a test can press retryBtn whatever panel is
    // showing.
    lose->tryAgainButtons = {retryBtn};
    bonusTurnBtn = object("BonusTurn")->AddComponent<engine::Button>();
    lose->bonusTurnButton = bonusTurnBtn;
    bonusSecondsBtn = object("BonusSeconds")->AddComponent<engine::Button>();
    lose->bonusSecondsButton = bonusSecondsBtn;
    // The character view with the shipped rig, wearing nothing until the screen dresses it.
    LinkShippedRigs();
    // The view is kept in skinView so that a test can read back which skin the screen put on it.
    engine::GameObject* skinObject = object("Skin");
    skinView = skinObject->AddComponent<engine::SkeletonAnimation>();
    skinView->skeletonDataName = "Character";
    skinObject->AddComponent<engine::SkeletonGraphic>();
    skinObject->AddComponent<SkinLoader>();
    lose->skinDisplay = skinObject;
  }
  // The real road to the screen: the character dies and a second of real time passes.
  void LoseLevel() {
    // The extra tenth of a second carries the clock clearly past the delay of one second. The
    // helper returns void because ASSERT_TRUE needs that, and a failure leaves this helper, not
    // the test that called it.
    game->Lose();
    StepSeconds(1.1f);
    ASSERT_TRUE(lose->IsShowing());
  }
  static bool On(const engine::Ref<engine::GameObject>& o) { return o.Get()->ActiveSelf(); }
  static std::string TextOf(const engine::Ref<engine::Text>& t) { return t.Get()->GetText(); }

  // These point to components that belong to the objects made in Build, and they are null until it
  // has run.
  engine::Button* hintBtn = nullptr;
  engine::Button* skipBtn = nullptr;
  engine::Button* retryBtn = nullptr;
  engine::Button* bonusTurnBtn = nullptr;
  engine::Button* bonusSecondsBtn = nullptr;
  engine::SkeletonAnimation* skinView = nullptr;
};

// One row of expectations per mode. The two strings are compared just for the modes whose panel
// shows them, so the Normal row has nothing to put there.
struct ModeCase {
  GameMode mode;
  bool normal, timeChase, turnBase, levelVisible;
  const char* bonusText;  // addSecondText or addTurnText
  const char* description;
};

class LoseModeTest : public LoseTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(LoseModeTest, OffersThePanelsOfTheMode) {
  const ModeCase& c = GetParam();
  Build(c.mode);
  // The skin is stored before the loss so that it is already the last one when the screen opens.
  SkinHelper::SetLastSkin("Pirate");
  LoseLevel();
  EXPECT_EQ(On(lose->normalPanel), c.normal);
  // The special modes' panel shows the character as the player dressed it.
  ASSERT_NE(skinView->Skeleton(), nullptr);
  // Comparing two booleans checks both directions: the special modes must wear Pirate, and the
  // normal mode must not.
  EXPECT_EQ(skinView->Skeleton()->SkinName() == "Pirate", !c.normal);
  EXPECT_EQ(On(lose->newModePanel), !c.normal);
  EXPECT_EQ(On(lose->timeChasePanel), c.timeChase);
  EXPECT_EQ(On(lose->turnBasePanel), c.turnBase);
  EXPECT_EQ(lose->levelText.Get()->gameObject()->ActiveSelf(), c.levelVisible);
  EXPECT_EQ(TextOf(lose->levelText), "LEVEL 1");
  EXPECT_EQ(TextOf(lose->coinText), std::to_string(SaveController::coin));
  if (c.timeChase) {
    EXPECT_EQ(TextOf(lose->addSecondText), c.bonusText);
  }
  if (c.turnBase) {
    EXPECT_EQ(TextOf(lose->addTurnText), c.bonusText);
  }
  if (!c.normal) {
    EXPECT_EQ(TextOf(lose->descriptionText), c.description);
  }
  // With no free hint configured and no hints running on the level, the normal panel offers the
  // hint with the ad icon and keeps the skip hidden.
  if (c.normal) {
    EXPECT_TRUE(On(lose->hintButton));
    EXPECT_FALSE(On(lose->skipLevelButton));
    EXPECT_TRUE(On(lose->adIcon));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LoseModeTest,
    ::testing::Values(ModeCase{GameMode::Normal, true, false, false, true, "", ""},
                      ModeCase{GameMode::TimeChase, false, true, false, false,
                               "<color=#FFF200>+5</color>  seconds", "Try again with 5 seconds bonus"},
                      ModeCase{GameMode::TurnBase, false, false, true, false,
                               "<color=#FFF200>+3</color> turns", "Try again with 3 extra moves bonus"}));

// Three losses are needed: the second shows that the title changes, the third that it comes back
// to the first text.
TEST_F(LoseTest, HelpTitleAlternatesOnSuccessiveLosses) {
  Build(GameMode::Normal);
  LoseLevel();
  EXPECT_EQ(TextOf(lose->helpText), "NEED A LITTLE HELP?");
  retryBtn->Press();
  LoseLevel();
  EXPECT_EQ(TextOf(lose->helpText), "STUCK?\nTRY HINT");
  retryBtn->Press();
  LoseLevel();
  EXPECT_EQ(TextOf(lose->helpText), "NEED A LITTLE HELP?");
}

TEST_F(LoseTest, TryAgainRestartsTheSameLevelAndHidesTheScreen) {
  Build(GameMode::TimeChase);
  const std::string before = LevelSceneName();
  LoseLevel();
  retryBtn->Press();
  // Two frames pass before the restarted level is examined.
  Step(2);
  EXPECT_FALSE(lose->IsShowing());
  EXPECT_FALSE(game->isOver);
  EXPECT_EQ(LevelSceneName(), before);
  EXPECT_TRUE(Logged("LogEvent try_again_chase_lose_screen {\"level_id\":1}"));
}

TEST_F(LoseTest, BonusVideosSetTheirFlagAndRestart) {
  Build(GameMode::TurnBase);
  // The returned provider lets the test decide when the video ends and whether it pays.
  RewardAds* ads = AddRewardAds();
  LoseLevel();
  bonusTurnBtn->Press();
  EXPECT_FALSE(GameController::isBonusTurn);  // not before the video pays
  ads->Finish(true);
  EXPECT_TRUE(GameController::isBonusTurn);
  // The turn video must leave the flag for seconds alone, as the two bonuses are separate.
  EXPECT_FALSE(GameController::isBonusSeconds);
  EXPECT_FALSE(lose->IsShowing());
  EXPECT_FALSE(game->isOver);
  EXPECT_TRUE(Logged("LogEvent Bonus_RV_TurnBase {\"level_id\":1}"));
  EXPECT_TRUE(Logged("LogEvent challenge_RV_lose_screen {\"level_id\":1}"));
}

// No ad provider is added, so the press cannot lead to a reward: the screen stays open and the
// notice explains why.
TEST_F(LoseTest, BonusSecondsWithoutVideoGrantNothing) {
  Build(GameMode::TimeChase);
  LoseLevel();
  bonusSecondsBtn->Press();
  EXPECT_FALSE(GameController::isBonusSeconds);
  EXPECT_TRUE(lose->IsShowing());
  EXPECT_EQ(notify->Text(), "Check your internet connection or try again.");
}

TEST_F(LoseTest, FreeHintFirstThenVideo) {
  Build(GameMode::Normal);
  config->free_hint_rv = true;
  RewardAds* ads = AddRewardAds();
  LoseLevel();
  // A hidden icon tells the player that this hint costs no video, which the count of zero shows
  // confirms after the press.
  EXPECT_FALSE(On(lose->adIcon));
  hintBtn->Press();
  EXPECT_EQ(ads->shows, 0);
  EXPECT_TRUE(SaveController::isFreeHintUsed);
  EXPECT_EQ(HintController::hintingLevel, 1);
  EXPECT_FALSE(lose->IsShowing());
  Step(2);
  // Hints now run on this level, so the next loss offers the skip.
  LoseLevel();
  // With the free hint spent the ad icon is back, and the skip button has taken the place of the
  // hint button.
  EXPECT_TRUE(On(lose->adIcon));
  EXPECT_FALSE(On(lose->hintButton));
  EXPECT_TRUE(On(lose->skipLevelButton));
}

TEST_F(LoseTest, SkipWithATicketAdvancesWithoutAVideo) {
  Build(GameMode::Normal);
  // A provider is present, so a skip without a video is the ticket's doing and not the result of
  // having no ads.
  AddRewardAds();
  // Marking hints as running on level 1 makes the screen offer the skip button.
  HintController::hintingLevel = 1;
  SaveController::AddSkipAdTicket(1);
  const int highest = SaveController::highestLevel;
  LoseLevel();
  skipBtn->Press();
  EXPECT_EQ(SaveController::skipAdRemain, 0);
  EXPECT_FALSE(lose->IsShowing());
  EXPECT_EQ(SaveController::highestLevel, highest + 1);
  EXPECT_TRUE(Logged("LogEvent skip_level_RV {\"level_id\":1}"));
  EXPECT_FALSE(Logged("rv_button_click"));
}

TEST_F(LoseTest, ThirdLossInARowOnATurnLevelOffersTheBundleOnce) {
  Build(GameMode::TurnBase);
  for (int loss = 1; loss <= 4; ++loss) {
    LoseLevel();
    // The bundle must show at the third loss and at no other, so losses 1, 2 and 4 check that it
    // stays away.
    EXPECT_EQ(bundle->IsShowing(), loss == 3) << "loss " << loss;
    bundle->Hide();
    retryBtn->Press();
    Step(2);
  }
  // The count runs on past the offer instead of starting over, which is why the fourth loss brings
  // no second bundle.
  EXPECT_EQ(lose->loseTurnBaseCounter, 4);
  // Another level restarts the streak.
  levels->SetCurrentLevel(2);
  // The loop ended with a retry, so the game is running again and can be lost on level 2.
  LoseLevel();
  EXPECT_EQ(lose->levelTurnBaseLosing, 2);
  EXPECT_EQ(lose->loseTurnBaseCounter, 1);
  EXPECT_FALSE(bundle->IsShowing());
  // Everything unlocked already: the third loss has nothing to sell.
  SaveController::turnBaseSaveData.unlockAllLevel = true;
  // The loss on level 2 above was the first of the new streak, so this loop adds the second and
  // third. Retry comes first because the screen of the previous loss is still open.
  for (int loss = 2; loss <= 3; ++loss) {
    retryBtn->Press();
    Step(2);
    LoseLevel();
  }
  EXPECT_EQ(lose->loseTurnBaseCounter, 3);
  EXPECT_FALSE(bundle->IsShowing());
}

}  // namespace screens_test
