// The challenge grid of the home screen, built from its shipped templates over the shipped
// build list (20 challenges): recycling rows of three boxes, the opening row, buying a challenge.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayFixture.h"
#include "analytics/AnalyticController.h"
#include "config/GameConfig.h"
#include "persistence/SaveController.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "screens/LevelBoxCellView.h"
#include "screens/LevelBoxController.h"
#include "screens/MainMenu.h"
#include "screens/PopupSelectLevelTurnBase.h"
#include "screens/PopupUnlockAllLevelBundle.h"
#include "screens/SelectLevelBox.h"
#include "screens/TopCanvas.h"

namespace {

using engine::GameObject;

// Builds the challenge popup from its template, along with the save, analytics and config
// components and a top canvas holding the bundle popup. SetUp leaves the popup closed, so a test
// first sets progress and coins and then calls Open, which makes the grid read them.
class LevelSelectTest : public level_test::LevelPlayFixture {
 protected:
  void SetUp() override {
    LevelPlayFixture::SetUp();
    Make("Save")->AddComponent<SaveController>();
    Make("Analytics")->AddComponent<AnalyticController>();
    config_ = Make("Config")->AddComponent<GameConfig>();
    GameObject* top = Make("TopCanvas");
    GameObject* bundleObject = Make("Bundle", top->transform());
    bundleObject->SetActive(false);
    bundle_ = bundleObject->AddComponent<PopupUnlockAllLevelBundle>();
    top->AddComponent<TopCanvas>()->popupUnlockAllLevelBundle = bundle_;
    GameObject* canvas = Make("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* popupObject =
        engine::Resources::Instantiate("LevelSelect/PopupSelectLevelTurnBase", canvas->transform());
    ASSERT_NE(popupObject, nullptr);
    // Switched off until Open, so that the first Show in a test really is the first opening.
    popupObject->SetActive(false);
    popup_ = popupObject->GetComponent<PopupSelectLevelTurnBase>();
    boxes_ = popup_->levelBoxController.Get();
    ASSERT_NE(boxes_, nullptr);
  }
  // The short play after Show gives the list time to build its rows; BoxAt would find no views
  // before that.
  void Open() {
    popup_->Show();
    Play(0.2f);
  }
  engine::RecyclingList* List() const { return boxes_->scroller.Get(); }
  // Gives null for a row without a view, which is normal for rows scrolled out of sight. The
  // column is not checked and must be 0 to 2.
  SelectLevelBox* BoxAt(int row, int column) const {
    GameObject* view = List()->ViewForRow(row);
    if (!view) return nullptr;
    return view->GetComponent<LevelBoxCellView>()->rowCellViews[column].Get();
  }
  // Reads the object's own flag and ignores its parents; an unset reference counts as hidden.
  static bool Shown(const engine::Ref<GameObject>& g) { return g.Get() && g.Get()->ActiveSelf(); }

  GameConfig* config_ = nullptr;
  PopupUnlockAllLevelBundle* bundle_ = nullptr;
  PopupSelectLevelTurnBase* popup_ = nullptr;
  LevelBoxController* boxes_ = nullptr;
};

TEST_F(LevelSelectTest, RowsOfThreeAreRecycledAndTheListOpensOnTheLastOpenChallenge) {
  SaveController::SetHighestLevel(9);  // challenges 1-4 open, 5-20 locked
  Open();
  EXPECT_EQ(boxes_->Data().size(), 20u);
  // 20 challenges in threes make six full rows and a seventh with two boxes.
  EXPECT_EQ(boxes_->GetItemCount(), 7);
  EXPECT_EQ(popup_->JumpedRow(), 1);  // (4 - 1) / 3
  GameObject* row = List()->ViewForRow(1);
  ASSERT_NE(row, nullptr);
  // The name holds zero-based data indexes: row 1 starts at 1 * 3 = 3 and ends at 5. The end is
  // not cut to the data, so row 6 is called "18 to 20" although the last index is 19.
  EXPECT_EQ(row->Name(), "Cell 3 to 5");
  SelectLevelBox* fourth = BoxAt(1, 0);
  EXPECT_EQ(fourth->levelText.Get()->text, "Challenge 4");
  EXPECT_TRUE(Shown(fourth->availablePanel));
  EXPECT_EQ(fourth->unlockCostText.Get()->text, std::to_string(config_->GetCostUnlockTurnBaseLevel(4)));
  SelectLevelBox* fifth = BoxAt(1, 1);
  EXPECT_TRUE(Shown(fifth->lockedPanel));
  EXPECT_FALSE(Shown(fifth->availablePanel));
  // Challenge n opens at level 2n + 1 in these tests: 9 for the fourth, 11 for the fifth.
  EXPECT_EQ(fifth->unlockAtLevelText.Get()->text, "11");

  // Only the rows on screen have views; scrolled to the end they are reused, and the last row
  // shows its two challenges and hides the third box.
  const int views = List()->ViewCount();
  EXPECT_LT(views, 7);
  List()->JumpToRow(6);
  Step(1);
  EXPECT_EQ(List()->ViewCount(), views);
  ASSERT_NE(List()->ViewForRow(6), nullptr);
  EXPECT_EQ(List()->ViewForRow(6)->Name(), "Cell 18 to 20");
  EXPECT_TRUE(Shown(BoxAt(6, 1)->container));
  EXPECT_FALSE(Shown(BoxAt(6, 2)->container));
  EXPECT_EQ(BoxAt(6, 1)->levelText.Get()->text, "Challenge 20");
}

TEST_F(LevelSelectTest, TheBundleOfferWaitsForTheSecondOpeningWhenEveryOpenChallengeIsDone) {
  // Both open challenges are completed below, so the first-visit flag is what holds the offer back
  // on the first opening.
  SaveController::SetHighestLevel(5);  // challenges 1 and 2 open
  SaveController::turnBaseSaveData.CompleteLevel(1);
  SaveController::turnBaseSaveData.CompleteLevel(2);
  Open();
  EXPECT_FALSE(bundle_->IsShowing());
  // The first opening sets this flag in the save data, and the second one finds it set and makes
  // the offer.
  EXPECT_TRUE(SaveController::LoadedSaveData().visitedPopupSelectTurnBaseLevel);
  popup_->Hide();
  Open();
  EXPECT_TRUE(bundle_->IsShowing());
}

// One try at buying challenge 1: its price, the coins held before the press, and whether the
// purchase goes through.
struct BuyCase {
  const char* name;
  int price;
  int coins;
  bool bought;
};

class LevelSelectBuyTest : public LevelSelectTest, public ::testing::WithParamInterface<BuyCase> {};

// A single press both pays and starts play, so the test follows the coins, the unlocked state, the
// popup and the menu together. A refused purchase must leave all of them as they were and show the
// toast.
TEST_P(LevelSelectBuyTest, ExactlyThePriceBuysAndStartsTheChallenge) {
  const BuyCase& c = GetParam();
  GameObject* menuObject = Make("Menu");
  // Inactive until the popup reference is set, so the menu wakes with it in place.
  menuObject->SetActive(false);
  MainMenu* menu = menuObject->AddComponent<MainMenu>();
  menu->popupSelectLevelTurnBase = popup_;
  menuObject->SetActive(true);
  Step(1);
  // A one-entry price list with no repeat price makes challenge 1 cost exactly the case's price.
  config_->turnBaseConfig.priceUnlock = {c.price};
  config_->turnBaseConfig.repeatPrice = 0;
  SaveController::SetHighestLevel(3);  // challenge 1 open
  SaveController::SetCoin(c.coins);
  Open();
  SelectLevelBox* first = BoxAt(0, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(Shown(first->availablePanel));
  EXPECT_EQ(Shown(first->freePanel), c.price == 0);
  EXPECT_EQ(Shown(first->pricePanel), c.price != 0);
  first->unlockButton.Get()->Press();
  Step(1);
  EXPECT_EQ(SaveController::coin, c.bought ? c.coins - c.price : c.coins);
  EXPECT_EQ(SaveController::turnBaseSaveData.IsLevelUnlocked(1), c.bought);
  EXPECT_EQ(engine::Log::Contains("Toast: Not enough coin"), !c.bought);
  EXPECT_EQ(popup_->IsShowing(), !c.bought);
  if (c.bought) {
    // The popup has closed by now, but Shown looks at the panel's own flag, so the box can still
    // be checked.
    EXPECT_TRUE(Shown(first->unlockedPanel));
    EXPECT_EQ(LevelController::gameMode, GameMode::TurnBase);
    EXPECT_EQ(SaveController::selectedTurnBaseLevel, 1);
    EXPECT_TRUE(menu->Started());
  }
}

// 100 coins against 100 shows that an equal balance is enough, 99 that one coin less is not. A
// price of 0 works with an empty purse and shows the free panel in place of the price panel.
INSTANTIATE_TEST_SUITE_P(Prices, LevelSelectBuyTest,
                         ::testing::Values(BuyCase{"ExactlyThePrice", 100, 100, true},
                                           BuyCase{"OneCoinShort", 100, 99, false},
                                           BuyCase{"FreeChallenge", 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
