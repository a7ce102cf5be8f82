// The popup templates of content/prefabs/Popups as the game loads them: instantiated under a
// canvas, their references set, their buttons tapped through the UI event system.
#include <cmath>
#include <filesystem>
#include <set>
#include <utility>

#include "BuildInfo.h"
#include "TemplatesFixture.h"
#include "platform/engine/ContentLoader.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/PopupWin.h"
#include "screens/RouletteArrow.h"
#include "screens/RouletteBoardItem.h"
#include "screens/RouletteHandler.h"
#include "screens/RouletteItemCollider.h"

namespace screens_test {

// ---------------------------------------------------------------- win screen

class WinTemplateTest : public PopupTemplatesTest {
 protected:
  // The range {20, 21} gives a reward of 20, so the sums below are exact: 100 coins at the start
  // become 120 once the win screen is shown. The popup is loaded last, after the screen fixture,
  // the config and the coins are in place.
  void SetUp() override {
    PopupTemplatesTest::SetUp();
    BuildScreen();
    config->levelRewardRange = {20, 21};
    SaveController::SetCoin(100);
    win = Load<PopupWin>("Popups/PopupWin");
    ASSERT_NE(win, nullptr);
  }
  // Each call of the close callback adds one entry to closed, true if a video was watched. The
  // vector therefore shows how often the screen closed and in what order, over several showings in
  // one test.
  void ShowWin() {
    win->Show([this](bool watched) { closed.push_back(watched); });
  }
  RouletteHandler* Wheel() const { return win->rouletteHandler.Get(); }

  PopupWin* win = nullptr;
  std::vector<bool> closed;
};

// Checks the references stored in the template, then walks the wheel from its hub to the segments
// and their colliders, since a link lost there would not show in the screen's own fields.
TEST_F(WinTemplateTest, EveryReferenceOfTheScreenAndItsWheelIsSet) {
  // The last three rows are not plain references: two check that an object held as a GameObject
  // carries a Button, and one that the coin to be copied starts inactive.
  ExpectAllSet({{"rvMultiPanel", win->rvMultiPanel.Get()},
                {"rouletteHandler", win->rouletteHandler.Get()},
                {"rouletteMultiText", win->rouletteMultiText.Get()},
                {"rouletteMultiCoinText", win->rouletteMultiCoinText.Get()},
                {"rouletteMultiButton", win->rouletteMultiButton.Get()},
                {"rouletteClaimBtn", win->rouletteClaimBtn.Get()},
                {"oldMultiButton", win->oldMultiButton.Get()},
                {"multiButton", win->multiButton.Get()},
                {"multiText", win->multiText.Get()},
                {"multiButtonImg", win->multiButtonImg.Get()},
                {"adImg", win->adImg.Get()},
                {"rewardCoinText", win->rewardCoinText.Get()},
                {"coinText", win->coinText.Get()},
                {"noThankButton", win->noThankButton.Get()},
                {"coinPosition", win->coinPosition.Get()},
                {"coinHolder", win->coinHolder.Get()},
                {"coinPrefab", win->coinPrefab.Get()},
                {"coinTarget", win->coinTarget.Get()},
                {"blockImg", win->blockImg.Get()},
                {"winPanel", win->winPanel.Get()},
                {"harderPanel", win->harderPanel.Get()},
                {"harderSpine", win->harderSpine.Get()},
                {"levelRewardPanel", win->levelRewardPanel.Get()},
                {"levelRewardText", win->levelRewardText.Get()},
                {"bringOnChallengeButton", win->bringOnChallengeButton.Get()},
                {"keepDifficultyButton", win->keepDifficultyButton.Get()},
                {"homeButton", win->homeButton.Get()},
                {"multiButton has a Button", win->multiButton.Get()->GetComponent<engine::Button>()},
                {"noThankButton has a Button", win->noThankButton.Get()->GetComponent<engine::Button>()},
                {"coinPrefab starts hidden", !win->coinPrefab.Get()->ActiveSelf()}});
  // One colour per multiplier 2..5.
  EXPECT_EQ(win->buttonColors.size(), 4u);
  // The icon colours run parallel to the button colours, so both lists need the same four entries.
  EXPECT_EQ(win->adsIconColors.size(), 4u);
  ASSERT_FALSE(win->successTitleTexts.empty());
  for (auto& t : win->successTitleTexts) EXPECT_NE(t.Get(), nullptr);

  RouletteHandler* wheel = Wheel();
  ASSERT_NE(wheel->rotateTransform.Get(), nullptr);
  ASSERT_NE(wheel->rouletteArrow.Get(), nullptr);
  EXPECT_NE(wheel->rouletteArrow.Get()->collider2D.Get(), nullptr);
  auto items = wheel->rotateTransform.Get()->GetComponentsInChildren<RouletteBoardItem>(true);
  ASSERT_GE(items.size(), 4u);
  // Several segments may carry the same multiplier. The set drops the repeats, so the wheel may
  // have more than four segments as long as its values are exactly 2, 3, 4 and 5.
  std::set<int> values;
  for (RouletteBoardItem* item : items) {
    EXPECT_NE(item->multiText.Get(), nullptr) << item->gameObject()->Name();
    values.insert(item->multiValue);
  }
  EXPECT_EQ(values, (std::set<int>{2, 3, 4, 5}));
  // A collider leads to its multiplier through this link to the segment, so each one on the wheel
  // must have it.
  for (auto* hit : wheel->rotateTransform.Get()->GetComponentsInChildren<RouletteItemCollider>(true))
    EXPECT_NE(hit->rouletteBoardItem.Get(), nullptr) << hit->gameObject()->Name();
}

// Runs two rounds on the same popup, first taking the video offer and then declining it, so coins,
// ad count and close results add up across both.
TEST_F(WinTemplateTest, CountdownOfferAndNoThanksButtonsRunTheirHandlers) {
  RewardAds* ads = AddRewardAds();
  ShowWin();
  // The base reward of 20 is paid on showing the screen, before any button is tapped.
  EXPECT_EQ(SaveController::coin, 120);
  // Input is blocked for the opening second.
  Tap(win->multiButton);
  EXPECT_EQ(ads->shows, 0);
  StepSeconds(1.f);
  Tap(win->multiButton);
  ASSERT_EQ(ads->shows, 1);
  ads->Finish(true);
  // A tap right after the blocked second still gets the multiplier 5, so the video adds 5 * 20 =
  // 100 and the total is 220.
  EXPECT_EQ(SaveController::coin, 120 + 5 * 20);
  StepSeconds(3.f);
  EXPECT_EQ(closed, std::vector<bool>{true});

  ShowWin();
  // Past the opening second the screen is given more time before the refusal is tapped.
  StepSeconds(3.2f);
  Tap(win->noThankButton);
  StepSeconds(3.f);
  EXPECT_EQ(closed, (std::vector<bool>{true, false}));
  // Declining adds nothing beyond the base reward of the second round: 220 + 20 = 240. The ad
  // count stays at the one video of the first round.
  EXPECT_EQ(SaveController::coin, 240);
  EXPECT_EQ(win->coinText.Get()->GetText(), "240");
  EXPECT_EQ(ads->shows, 1);
}

TEST_F(WinTemplateTest, DifficultyAnswersAndHomeButtonRunTheirHandlers) {
  config->Show_difficulty_pop_up = true;
  // With the pop-up switched on, a level one below the highest makes the difficulty question
  // appear after each win in this test.
  config->Show_difficulty_pop_up_level = SaveController::highestLevel - 1;
  // The two answers are pointers to members of PopupWin, so one loop can run the same steps for
  // both and tap the right button through win->*button.
  for (auto [button, event] : {std::pair{&PopupWin::bringOnChallengeButton, "Difficulty_tap_yes"},
                               std::pair{&PopupWin::keepDifficultyButton, "Difficulty_tap_no"}}) {
    // The callbacks of earlier rounds stay in closed, so each round measures from its own starting
    // size.
    const size_t before = closed.size();
    ShowWin();
    StepSeconds(3.2f);
    Tap(win->noThankButton);
    StepSeconds(3.f);
    ASSERT_TRUE(win->harderPanel.Get()->ActiveInHierarchy());
    EXPECT_FALSE(win->winPanel.Get()->ActiveInHierarchy());
    // The question holds the closing back: refusing the video swaps the panels, and the callback
    // comes with the answer, exactly once.
    EXPECT_EQ(closed.size(), before);
    Tap(win->*button);
    EXPECT_TRUE(Logged(std::string("LogEvent ") + event)) << event;
    EXPECT_EQ(closed.size(), before + 1) << event;
  }
  ShowWin();
  // The home button is tapped straight from the win panel, so waiting out the blocked opening
  // second is enough.
  StepSeconds(1.1f);
  Tap(win->homeButton);
  EXPECT_TRUE(Logged("GameController: back to the main menu"));
}

// Picks the winning segment from the wheel's geometry, independently of the value the wheel
// reports, then checks that label, coins and payout all agree with it.
TEST_F(WinTemplateTest, StoppedRoulettePaysTheSegmentUnderTheArrowOnce) {
  config->roulette_rv_placement = true;
  RewardAds* ads = AddRewardAds();
  ShowWin();
  // The roulette setting replaces the countdown offer, so just one of the two buttons may be
  // active.
  EXPECT_FALSE(win->oldMultiButton.Get()->ActiveInHierarchy());
  ASSERT_TRUE(win->rouletteMultiButton.Get()->ActiveInHierarchy());
  StepSeconds(1.1f);
  ASSERT_TRUE(Wheel()->IsRotating());
  ASSERT_TRUE(win->rouletteClaimBtn.Get()->IsInteractable());

  // The segment pointing straight up sits under the arrow, which stands above the hub.
  engine::Transform* arrow = Wheel()->rouletteArrow.Get()->transform();
  engine::Transform* hub = Wheel()->rotateTransform.Get()->transform();
  // These two checks carry the search below: a segment with no rotation is under the arrow only if
  // the arrow stands directly above the hub.
  ASSERT_NEAR(arrow->Position().x, hub->Position().x, 1e-3);
  ASSERT_GT(arrow->Position().y, hub->Position().y);
  auto items = hub->gameObject()->GetComponentsInChildren<RouletteBoardItem>();
  // Finds the segment closest to upright and reports its distance in degrees. The remainder folds
  // full turns away and picks the shorter side: 350 becomes -10 and counts as 10 off, 725 becomes
  // 5. No distance exceeds 180, so the starting value of 360 loses to the first segment.
  auto upright = [&](float& offDegrees) {
    RouletteBoardItem* best = nullptr;
    offDegrees = 360;
    for (RouletteBoardItem* item : items) {
      float off = std::fabs(std::remainder(item->transform()->Rotation(), 360.f));
      if (off < offDegrees) offDegrees = off, best = item;
    }
    return best;
  };

  // Spin a while, then stop with a segment well under the arrow.
  std::set<std::string> labels;
  // Stays null until a segment qualifies, which both ends the loop and tells a find from running
  // out of frames.
  RouletteBoardItem* expected = nullptr;
  // At most 600 frames are tried, so a wheel that stands still fails the test instead of hanging
  // it.
  for (int frame = 0; frame < 600 && !expected; ++frame) {
    Step(1);
    labels.insert(win->rouletteMultiText.Get()->GetText());
    float off = 0;
    RouletteBoardItem* item = upright(off);
    // The first 61 frames only collect labels, giving the wheel time to pass more than one
    // segment. After that a segment within 8 degrees of upright is taken, which keeps the choice
    // away from its edges, where the neighbour could be the one hit.
    if (frame > 60 && off < 8) expected = item;
  }
  ASSERT_NE(expected, nullptr);
  EXPECT_GE(labels.size(), 2u) << "the label follows the segments passing under the arrow";
  // The multiplier is read before the claim, so it is a prediction that the stopped wheel has to
  // meet.
  const int m = expected->multiValue;
  win->rouletteClaimBtn.Get()->Press();
  EXPECT_FALSE(Wheel()->IsRotating());
  // With a segment of 3, for example, the value is 3, the label reads "Claim x3" and the coin text
  // is 60.
  EXPECT_EQ(Wheel()->GetValue(), m);
  EXPECT_EQ(win->rouletteMultiText.Get()->GetText(), "Claim x" + std::to_string(m));
  EXPECT_EQ(win->rouletteMultiCoinText.Get()->GetText(), std::to_string(m * 20));
  // The stop comes at once but the video follows a moment later, so the count is still zero here
  // and one after 0.8 seconds.
  EXPECT_EQ(ads->shows, 0);
  StepSeconds(0.8f);
  ASSERT_EQ(ads->shows, 1);
  ads->Finish(true);
  // The multiplied reward comes on top of the base reward already paid: for a segment of 3 that is
  // 120 + 60 = 180.
  EXPECT_EQ(SaveController::coin, 120 + m * 20);
  EXPECT_EQ(win->rewardCoinText.Get()->GetText(), "+" + std::to_string(m * 20));

  // A second press after the payout must start no video and add no coins. The long wait also lets
  // the screen close, and the single entry in closed shows that it did so once.
  win->rouletteClaimBtn.Get()->Press();
  StepSeconds(4.f);
  EXPECT_EQ(ads->shows, 1);
  EXPECT_EQ(SaveController::coin, 120 + m * 20);
  EXPECT_EQ(closed, std::vector<bool>{true});
}

// ---------------------------------------------------------------- lose screen

struct LoseButtonCase {
  GameMode mode;
  // More than a label: the test compares it with "skip", "bonus seconds" and "bonus turn" to
  // choose its setup and the flags it expects, so renaming a row changes what is checked.
  const char* name;
  // Takes the popup as an argument because the rows are built before any popup has been loaded.
  // The lambdas in the table capture nothing, which lets them convert to this plain function
  // pointer.
  engine::GameObject* (*button)(PopupLose&);
  // True if the tap must first lead to a video, with the effect coming only after it has paid.
  bool rewarded;
  const char* event;  // logged when the handler ran; empty: nothing is logged
};

// Serves both a plain test and the table of buttons. GetParam has a value only in the TEST_P
// tests, so Build takes the mode as an argument instead of reading it from the row.
class LoseTemplateTest : public PopupTemplatesTest, public ::testing::WithParamInterface<LoseButtonCase> {
 protected:
  void Build(GameMode mode) {
    BuildScreen(mode);
    popup = Load<PopupLose>("Popups/PopupLose");
    ASSERT_NE(popup, nullptr);
    // The game opens the popup it holds here, so the loaded template has to be put in before
    // LoseLevel.
    game->losePopup = popup;
  }
  void LoseLevel() {
    game->Lose();
    StepSeconds(1.1f);
    ASSERT_TRUE(popup->IsShowing());
  }
  PopupLose* popup = nullptr;
};

TEST_F(LoseTemplateTest, EveryReferenceOfTheScreenIsSet) {
  Build(GameMode::Normal);
  // The last two rows make sure that hint and skip, which are held as plain objects, carry a
  // Button that can be tapped.
  ExpectAllSet(
      {{"skinDisplay", popup->skinDisplay.Get()},
       {"hintButton", popup->hintButton.Get()},
       {"skipLevelButton", popup->skipLevelButton.Get()},
       {"adIcon", popup->adIcon.Get()},
       {"levelText", popup->levelText.Get()},
       {"coinText", popup->coinText.Get()},
       {"helpText", popup->helpText.Get()},
       {"normalPanel", popup->normalPanel.Get()},
       {"newModePanel", popup->newModePanel.Get()},
       {"turnBasePanel", popup->turnBasePanel.Get()},
       {"timeChasePanel", popup->timeChasePanel.Get()},
       {"addTurnText", popup->addTurnText.Get()},
       {"addSecondText", popup->addSecondText.Get()},
       {"descriptionText", popup->descriptionText.Get()},
       {"bonusTurnButton", popup->bonusTurnButton.Get()},
       {"bonusSecondsButton", popup->bonusSecondsButton.Get()},
       {"hintButton has a Button", popup->hintButton.Get()->GetComponent<engine::Button>()},
       {"skipLevelButton has a Button", popup->skipLevelButton.Get()->GetComponent<engine::Button>()}});
  // One try-again button on the normal panel and one on the timed and turn panels.
  ASSERT_EQ(popup->tryAgainButtons.size(), 2u);
  // The order of this list matters too: the rows below take entry 0 in the normal mode and entry 1
  // in the timed and turn modes.
  for (auto& b : popup->tryAgainButtons) EXPECT_NE(b.Get(), nullptr);
}

// Loses a level, taps one button of the loaded template and expects the same end for every row:
// the popup closed and the game running again.
TEST_P(LoseTemplateTest, ButtonRunsItsHandler) {
  const LoseButtonCase& c = GetParam();
  Build(c.mode);
  // The provider is added for every row, including those that need no video.
  RewardAds* ads = AddRewardAds();
  // The skip is offered once hints run on the level.
  if (std::string(c.name) == "skip") HintController::hintingLevel = 1;
  LoseLevel();
  Tap(c.button(*popup));
  if (c.rewarded) {
    // The tap alone may only start the video. Finishing it with true is what lets the handler go
    // on.
    ASSERT_EQ(ads->shows, 1) << c.name;
    EXPECT_TRUE(popup->IsShowing()) << "nothing is granted before the video pays";
    ads->Finish(true);
  }
  Step(2);
  EXPECT_FALSE(popup->IsShowing()) << c.name;
  EXPECT_FALSE(game->isOver) << c.name;
  if (*c.event) {
    EXPECT_TRUE(Logged(std::string("LogEvent ") + c.event)) << c.name;
  }
  // Both flags are checked for every row, so a bonus must set its own flag and every other button
  // must leave both unset.
  EXPECT_EQ(GameController::isBonusSeconds, std::string(c.name) == "bonus seconds");
  EXPECT_EQ(GameController::isBonusTurn, std::string(c.name) == "bonus turn");
}

// The three try-again rows restart without a video, while hint, skip and the two bonuses go
// through one. The object is always fetched from the popup under test, so a row depends on the
// template's own references.
INSTANTIATE_TEST_SUITE_P(
    Buttons, LoseTemplateTest,
    ::testing::Values(
        LoseButtonCase{GameMode::Normal, "try again",
                       [](PopupLose& p) { return p.tryAgainButtons[0].Get()->gameObject(); }, false, ""},
        LoseButtonCase{GameMode::Normal, "hint", [](PopupLose& p) { return p.hintButton.Get(); }, true,
                       "Hint_RV_lose_screen {\"level_id\":1}"},
        LoseButtonCase{GameMode::Normal, "skip", [](PopupLose& p) { return p.skipLevelButton.Get(); }, true,
                       "skip_level_RV {\"level_id\":1}"},
        LoseButtonCase{GameMode::TimeChase, "bonus seconds",
                       [](PopupLose& p) { return p.bonusSecondsButton.Get()->gameObject(); }, true,
                       "Bonus_RV_TimeChase {\"level_id\":1}"},
        LoseButtonCase{GameMode::TimeChase, "chase try again",
                       [](PopupLose& p) { return p.tryAgainButtons[1].Get()->gameObject(); }, false,
                       "try_again_chase_lose_screen {\"level_id\":1}"},
        LoseButtonCase{GameMode::TurnBase, "bonus turn",
                       [](PopupLose& p) { return p.bonusTurnButton.Get()->gameObject(); }, true,
                       "Bonus_RV_TurnBase {\"level_id\":1}"},
        LoseButtonCase{GameMode::TurnBase, "turn try again",
                       [](PopupLose& p) { return p.tryAgainButtons[1].Get()->gameObject(); }, false,
                       "try_again_challenges_lose_screen {\"level_id\":1}"}),
    [](const auto& info) {
      // Builds the readable test name from the row's name. Test names may not contain spaces, so
      // "chase try again" becomes "chase_try_again", and two rows must not share a name.
      std::string n = info.param.name;
      for (char& ch : n) {
        if (ch == ' ') ch = '_';
      }
      return n;
    });

// ---------------------------------------------------------------- notice popup on the top canvas

TEST_F(PopupTemplatesTest, TopCanvasNoticeReportsAFailedOfferAndClosesOnOk) {
  // The notice is not loaded by itself: it arrives as a direct child of this canvas and is then
  // found through its shared instance.
  engine::GameObject* top = engine::Resources::Instantiate("Popups/TopCanvas");
  ASSERT_NE(top, nullptr);
  Step(1);
  PopupAdNotify* notice = PopupAdNotify::Instance();
  ASSERT_NE(notice, nullptr);
  ASSERT_EQ(notice->gameObject()->transform()->Parent(), top->transform());
  ExpectAllSet({{"notifyText", notice->notifyText.Get()},
                {"closeButton", notice->closeButton.Get()},
                {"notifyTitle", notice->notifyTitle.Get()}});
  EXPECT_FALSE(notice->IsShowing());

  // Captured by reference, so it would turn true if the reward callback ran. It must stay false
  // while the notice opens in its place.
  bool paid = false;
  AdHelper::ShowRewardAds([&] { paid = true; });  // no ad provider: nothing can pay
  EXPECT_FALSE(paid);
  ASSERT_TRUE(notice->IsShowing());
  EXPECT_EQ(notice->Text(), PopupAdNotify::FAILED_TEXT);
  EXPECT_TRUE(notice->notifyTitle.Get()->ActiveInHierarchy());
  StepSeconds(0.6f);  // the panel has grown in
  Tap(notice->closeButton);
  EXPECT_FALSE(notice->IsShowing());
}

}  // namespace screens_test
