// The skin and unlock-mode templates as the game loads them, tapped through the UI event system:
// covers let taps through to the buttons they dim, and the popups are wired where they are placed.
#include "TemplatesFixture.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/PopupUnlockNewMode.h"
#include "screens/PopupWin.h"
#include "skins/PopupAddProgressSkin.h"
#include "skins/PopupSkinShop.h"
#include "skins/PopupUnlockSpecialSkin.h"
#include "skins/PreviewSkinUI.h"
#include "skins/ResourceController.h"
#include "skins/SkinHelper.h"

namespace screens_test {
namespace {

// Puts a four-skin catalogue under the real templates. The coin prices work together with the shop
// test's balance of 300: that pays for Wizard exactly and leaves 0, which falls short of Pirate's
// 340.
class SkinTemplatesTest : public PopupTemplatesTest {
 protected:
  void SetUp() override {
    PopupTemplatesTest::SetUp();
    BuildScreen();
    auto* catalogue = Make("Catalogue")->AddComponent<ResourceController>();
    catalogue->skinDatas = {{"Basic", UnlockType::NONE, 0},
                            {"Wizard", UnlockType::COIN, 300},
                            {"Pirate", UnlockType::COIN, 340},
                            {"Ninja", UnlockType::ADS, 1}};
  }
  // Finds a shop tile by its skin name with a linear search. It returns null when no tile matches,
  // and the callers use the result unchecked, so the grid must be built and the name must be in
  // the catalogue.
  static SkinBox* Tile(PopupSkinShop* shop, const std::string& name) {
    for (const auto& ref : shop->skinBoxes)
      if (ref.Get()->skinData.skinName == name) return ref.Get();
    return nullptr;
  }
};

TEST_F(SkinTemplatesTest, ShopTilesAnswerTapsAndTheCoverPassesThemToTheButton) {
  // The balance is set before the shop is loaded and shown, so the first coin text can be compared
  // with it.
  SaveController::SetCoin(300);
  PopupSkinShop* shop = Load<PopupSkinShop>("Skins/PopupSkinShop");
  ASSERT_NE(shop, nullptr);
  // Each unset reference is reported by its own name and the test carries on, so a single run
  // lists all that are missing.
  ExpectAllSet({{"skinScrollRect", shop->skinScrollRect.Get()},
                {"previewSkinUI", shop->previewSkinUI.Get()},
                {"rowHolder", shop->rowHolder.Get()},
                {"closeButton", shop->closeButton.Get()},
                {"coinText", shop->coinText.Get()}});
  shop->Show();
  Step(40);
  // This has to be an ASSERT, as the tile lookups below need the finished grid.
  ASSERT_TRUE(shop->GridBuilt());
  EXPECT_EQ(shop->coinText.Get()->text, "300");

  // One tap pays, unlocks and selects: 300 - 300 leaves 0, and the coin text must follow without
  // the shop being shown again.
  Tap(Tile(shop, "Wizard")->unlockByCoinBtn);
  EXPECT_TRUE(SkinHelper::HasUnlockSkin("Wizard"));
  EXPECT_EQ(SkinHelper::GetLastSkin(), "Wizard");
  EXPECT_EQ(shop->coinText.Get()->text, "0");

  SkinBox* pirate = Tile(shop, "Pirate");
  // The cover has to be active before the tap, or the notice below would prove nothing about taps
  // passing through it.
  ASSERT_TRUE(pirate->blackImgNotEnoughCoin.Get()->ActiveInHierarchy());
  Tap(pirate->unlockByCoinBtn);
  EXPECT_FALSE(SkinHelper::HasUnlockSkin("Pirate"));
  ASSERT_TRUE(NoticeShowing()) << "the tap reached the button under the cover";
  EXPECT_EQ(notify->Text(), "Not enough coins");
  notify->Hide();

  // This taps the tile itself and not a buy button. Wizard was the current skin until now, so
  // reading Basic afterwards shows that the tap made the change.
  Tap(Tile(shop, "Basic")->gameObject());
  EXPECT_EQ(SkinHelper::GetLastSkin(), "Basic");
  Tap(shop->closeButton);
  EXPECT_FALSE(shop->IsShowing());
}

TEST_F(SkinTemplatesTest, TopCanvasHoldsTheUnlockModePopupWithEachModesPanel) {
  TopCanvas* top = Load<TopCanvas>("Popups/TopCanvas");
  ASSERT_NE(top, nullptr);
  // Load hands back an inactive root, so the canvas is activated before the popup is looked up and
  // shown. Tap also refuses a target whose parents are inactive.
  top->gameObject()->SetActive(true);
  PopupUnlockNewMode* popup = PopupUnlockNewMode::Instance();
  ASSERT_NE(popup, nullptr);
  ExpectAllSet({{"modeTurnBase", popup->modeTurnBase.Get()},
                {"modeTimeChase", popup->modeTimeChase.Get()},
                {"turnBasePricePanel", popup->turnBasePricePanel.Get()},
                {"turnBaseFreePanel", popup->turnBaseFreePanel.Get()},
                {"costPlayTurnBase", popup->costPlayTurnBase.Get()},
                {"turnBaseTitle", popup->turnBaseTitle.Get()},
                {"playTurnBaseButton", popup->playTurnBaseButton.Get()},
                {"playTimeChaseButton", popup->playTimeChaseButton.Get()}});
  // Only the panel of the requested mode may be visible, so the test checks the other mode's panel
  // as well.
  popup->Show(GameMode::TimeChase, 1);
  Step(40);  // the grow animation
  EXPECT_TRUE(popup->modeTimeChase.Get()->ActiveInHierarchy());
  EXPECT_FALSE(popup->modeTurnBase.Get()->ActiveInHierarchy());
  // Stops the test before index 0 of an empty list is read.
  ASSERT_FALSE(popup->noThanksButtons.empty());
  Tap(popup->noThanksButtons[0]);
  EXPECT_FALSE(popup->IsShowing());
  EXPECT_TRUE(Logged("LogEvent chase_pop_up_no_thanks"));
}

TEST_F(SkinTemplatesTest, WinScreenHoldsTheProgressPopupAndItsOfferSideBySide) {
  PopupWin* win = Load<PopupWin>("Popups/PopupWin");
  ASSERT_NE(win, nullptr);
  PopupAddProgressSkin* progress = win->popupAddProgressSkin.Get();
  ASSERT_NE(progress, nullptr);
  PopupUnlockSpecialSkin* offer = progress->popupUnlockSpecialSkin.Get();
  ASSERT_NE(offer, nullptr);
  // Hiding the progress popup must not take the offer with it.
  EXPECT_EQ(offer->transform()->Parent(), progress->transform()->Parent());
  // The progress popup's skinDisplay is a list: the emptiness test comes first and short-circuits,
  // so entry 0 is read only when it exists.
  ExpectAllSet({{"skinProgressText", progress->skinProgressText.Get()},
                {"unlockMask", progress->unlockMask.Get()},
                {"skinDisplay", !progress->skinDisplay.empty() && progress->skinDisplay[0].Get()},
                {"offer skinDisplay", offer->skinDisplay.Get()},
                {"offer unlockButton", offer->unlockButton.Get()},
                {"offer closeButton", offer->closeButton.Get()}});
  // The offer sits below the win screen, which Load left inactive. Without this line the offer
  // could not become active in the hierarchy and the tap would fail. The progress popup itself is
  // not shown, as the offer must work without it.
  win->gameObject()->SetActive(true);
  offer->Show("Wizard");
  Step(40);
  Tap(offer->closeButton);
  EXPECT_FALSE(offer->IsShowing());
  // The whole list is compared, so declining must record Wizard exactly once and nothing else.
  EXPECT_EQ(SaveController::LoadedSaveData().GetShowedSkinProgress(), std::vector<std::string>{"Wizard"})
      << "a declined offer leaves the route";
  EXPECT_TRUE(Logged("GameController: back to the main menu"));
}

}  // namespace
}  // namespace screens_test
