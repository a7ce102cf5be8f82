// Skin catalogue and the special-skin progress route: prices, the remote catalogue, the next
// special skin, the progress popup after a win and the special-skin offer.
#include <nlohmann/json.hpp>

#include "SkinsFixture.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "skins/PopupAddProgressSkin.h"
#include "skins/PopupUnlockSpecialSkin.h"
#include "skins/SkinLoader.h"

namespace {

using skins_test::SkinsTest;
using U = UnlockType;

TEST_F(SkinsTest, SetPriceGivesVideoSkinsOneAndCoinSkinsAStepOfForty) {
  catalogue->skinDatas = {{"Basic", U::NONE, 7},  {"Wizard", U::COIN, 0}, {"Ninja", U::ADS, 9},
                          {"Pirate", U::COIN, 0}, {"Golden", U::IAP, 5},  {"Chef", U::COIN, 0}};
  catalogue->SetPrice();
  std::vector<int> prices;
  for (const SkinData& s : catalogue->skinDatas) prices.push_back(s.num);
  // Coin skins are priced in list order, 300, 340 and 380, and the skins between them do not use
  // up a step. The video skin becomes 1 whatever it held, while the NONE and IAP entries keep
  // their 7 and 5.
  EXPECT_EQ(prices, (std::vector<int>{7, 300, 1, 340, 5, 380}));
}

TEST_F(SkinsTest, RemoteCatalogueReplacesOrderAndPricesAndBadTextKeepsTheOldOne) {
  SetCatalogue({{"Basic", U::NONE}, {"Wizard", U::COIN}, {"Ninja", U::ADS}});
  // Taken before the catalogue is replaced, so it can restore the old one at the end.
  const std::string exported = catalogue->ToShopDataJson();
  EXPECT_TRUE(Logged("\"skinName\":\"Wizard\"", engine::LogLevel::Error));

  catalogue->BindSkinShopData(
      R"([{"skinName":"Ninja","unlockType":2,"num":999},{"skinName":"Basic","unlockType":0,"num":0}])");
  // The remote list replaces the catalogue as a whole and is not merged into it: its order and
  // price hold, and Wizard, which it leaves out, is gone.
  EXPECT_EQ(catalogue->GenJsonSkinOrder(), R"(["Ninja","Basic"])");
  EXPECT_EQ(catalogue->GetSkinData("Ninja")->num, 999);
  EXPECT_EQ(catalogue->GetSkinData("Wizard"), nullptr);

  // Five ways to be refused: broken JSON, an object in place of the list, a text as unlock type,
  // numbers in place of entries, and an entry without a name. None may leave the catalogue partly
  // changed.
  for (const char* bad : {"{not json", R"({"skinName":"Basic"})", R"([{"skinName":"X","unlockType":"two"}])",
                          "[1, 2]", R"([{"unlockType":1,"num":1}])"}) {
    // Cleared for each text, so an error logged for an earlier one cannot satisfy this check.
    engine::Log::ClearRecent();
    EXPECT_FALSE(catalogue->BindSkinShopData(bad)) << bad;
    EXPECT_TRUE(Logged("skinShopData refused", engine::LogLevel::Error)) << bad;
    EXPECT_EQ(catalogue->GenJsonSkinOrder(), R"(["Ninja","Basic"])") << bad;
  }
  // The export reads back as it was written: Wizard returns and Ninja's price goes from 999 back
  // to 1.
  EXPECT_TRUE(catalogue->BindSkinShopData(exported));
  EXPECT_EQ(catalogue->GenJsonSkinOrder(), R"(["Basic","Wizard","Ninja"])");
  EXPECT_EQ(catalogue->GetSkinData("Ninja")->num, 1);
}

// Owned skins go through the unlock data and offered ones through the list of skins already shown
// on the route; either is enough to pass a skin over.
struct NextSkinCase {
  const char* name;
  std::vector<std::string> owned, offered;
  std::string next;
};
class NextSkinTest : public SkinsTest, public testing::WithParamInterface<NextSkinCase> {};

TEST_P(NextSkinTest, FirstSkinNeitherOwnedNorOffered) {
  SetCatalogue({{"Basic", U::NONE}, {"Wizard", U::COIN}, {"Ninja", U::ADS}, {"Golden", U::NONE}});
  // The catalogue order decides: Wizard comes first, Ninja once Wizard is owned, and Golden once
  // both were offered. Basic is never the answer, even for a new profile.
  Own(GetParam().owned);
  for (const std::string& s : GetParam().offered) SkinHelper::AddShowedProgressSkin(s);
  EXPECT_EQ(SkinHelper::GetNextProgressUnlockSkin(), GetParam().next);
}
INSTANTIATE_TEST_SUITE_P(Route, NextSkinTest,
                         testing::Values(NextSkinCase{"NewProfile", {}, {}, "Wizard"},
                                         NextSkinCase{"CoinSkinOwned", {"Wizard"}, {}, "Ninja"},
                                         NextSkinCase{"OfferedIsSkipped", {}, {"Wizard", "Ninja"}, "Golden"},
                                         NextSkinCase{
                                             "AllOwnedOrOffered", {"Wizard", "Golden"}, {"Ninja"}, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The progress popup and the offer as the win screen holds them, built from the shipped templates.
class ProgressTest : public SkinsTest {
 protected:
  void SetUp() override {
    SkinsTest::SetUp();
    SetCatalogue({{"Basic", U::NONE}, {"Wizard", U::COIN}, {"Ninja", U::ADS}});
    engine::GameObject* canvas = Make("Canvas");
    progress = engine::Resources::Instantiate("Skins/PopupAddProgressSkin", canvas->transform())
                   ->GetComponent<PopupAddProgressSkin>();
    offer = engine::Resources::Instantiate("Skins/PopupUnlockSpecialSkin", canvas->transform())
                ->GetComponent<PopupUnlockSpecialSkin>();
    progress->gameObject()->SetActive(false);
    offer->gameObject()->SetActive(false);
    // The progress popup opens the offer through this reference when the bar is full, so it must
    // be set before a win is played.
    progress->popupUnlockSpecialSkin = offer;
    Step(1);
  }
  // A won level's progress step, then the whole animation.
  void Win(int jump) {
    // The upper bound is excluded, so this range leaves a single value and the win adds exactly
    // `jump` percent.
    host.bar = {jump, jump + 1};
    progress->CheckAndShow([this] { ++continued; });
    Step(30);  // 0.5 s
    ASSERT_TRUE(progress->IsShowing());
    // The animation takes 0.5 + 1 + 1.5 = 3 s, or 180 frames at 60 a second. The steps add up to
    // 200, which leaves a few spare frames after the bar and after the pause.
    Step(70);  // the bar's second
    // Read during the pause, while the popup still shows the final figure; by the end of Win it
    // may have closed.
    percentAfterTween = progress->skinProgressText.Get()->text;
    Step(100);  // 1.5 s pause
  }
  static int Progress() { return SaveController::LoadedSaveData().specialSkinProgress; }

  PopupAddProgressSkin* progress = nullptr;
  PopupUnlockSpecialSkin* offer = nullptr;
  int continued = 0;
  std::string percentAfterTween;
};

TEST_F(ProgressTest, BarBelowFullGoesOnWithTheContinuation) {
  SaveController::LoadedSaveData().specialSkinProgress = 40;
  Win(20);
  EXPECT_EQ(percentAfterTween, "60%");
  // The mask covers what is still locked: 40 + 20 = 60%, so 0.4 of the picture stays covered.
  EXPECT_NEAR(progress->unlockMask.Get()->fillAmount, 0.4f, 1e-3f);
  EXPECT_EQ(Progress(), 60);
  EXPECT_EQ(continued, 1);
  EXPECT_FALSE(progress->IsShowing());
  EXPECT_FALSE(offer->IsShowing());
}

TEST_F(ProgressTest, FullBarOpensTheOfferAndCarriesTheRestOver) {
  SaveController::LoadedSaveData().specialSkinProgress = 90;
  Win(15);
  EXPECT_EQ(percentAfterTween, "100%");
  // 90 + 15 = 105: the bar stops at 100% and the remaining 5 is saved as the start of the next
  // skin.
  EXPECT_EQ(Progress(), 5);
  EXPECT_EQ(continued, 0) << "the offer ends in the home screen";
  ASSERT_TRUE(offer->IsShowing());
  EXPECT_EQ(offer->CurrentSkinName(), "Wizard");
  // The offer has only just opened, so it gets some frames to load the skin and grow to full size.
  Step(20);
  EXPECT_EQ(offer->skinDisplay.Get()->Skeleton()->SkinName(), "Wizard");
  EXPECT_EQ(offer->skinDisplay.Get()->transform()->LocalScale().x, 1.f);
}

TEST_F(ProgressTest, NothingToProgressRunsTheContinuationAtOnce) {
  Own({"Wizard", "Ninja"});
  progress->CheckAndShow([this] { ++continued; });
  // Checked without a Step: with no skin left to work towards, the continuation runs inside the
  // call and no progress is added.
  EXPECT_EQ(continued, 1);
  EXPECT_FALSE(progress->IsShowing());
  EXPECT_EQ(Progress(), 0);
}

TEST_F(ProgressTest, HiddenParentStillLetsTheWinGoOn) {
  // A popup under an inactive parent cannot be shown, so waiting for its animation would leave the
  // player stuck after the win.
  progress->transform()->Parent()->gameObject()->SetActive(false);
  progress->CheckAndShow([this] { ++continued; });
  EXPECT_EQ(continued, 1);
}

TEST_F(ProgressTest, DeclinedOfferLeavesTheRouteAndGoesHome) {
  offer->Show("Wizard");
  offer->closeButton.Get()->Press();
  EXPECT_EQ(host.homeRequests, 1);
  EXPECT_EQ(host.interstitials, 1);
  EXPECT_FALSE(SkinHelper::HasUnlockSkin("Wizard"));
  // Declining counts as having been offered: Wizard is still locked, yet the route moves on to
  // Ninja.
  EXPECT_EQ(SkinHelper::GetNextProgressUnlockSkin(), "Ninja");
}

TEST_F(ProgressTest, OfferUnlocksOnlyForAWatchedVideo) {
  offer->Show("Wizard");
  offer->unlockButton.Get()->Press();
  // A video that was not watched to the end changes nothing and keeps the offer open, so the
  // button can be pressed again.
  host.FinishVideo(false);
  EXPECT_FALSE(SkinHelper::HasUnlockSkin("Wizard"));
  EXPECT_TRUE(offer->IsShowing());
  EXPECT_EQ(host.homeRequests, 0);

  offer->unlockButton.Get()->Press();
  host.FinishVideo(true);
  EXPECT_TRUE(SkinHelper::HasUnlockSkin("Wizard"));
  EXPECT_EQ(SkinHelper::GetLastSkin(), "Wizard");
  EXPECT_EQ(host.homeRequests, 1);
  // Unlocking goes home without an interstitial, unlike declining, which shows one.
  EXPECT_EQ(host.interstitials, 0);
  EXPECT_TRUE(Logged("LogEvent Get_skin_RV"));
  EXPECT_TRUE(Logged("LogEvent skin_is_bought"));
}

TEST_F(SkinsTest, ChristmasSwitchGivesEveryLoaderTheChristmasRig) {
  catalogue->noelSkinData = "CharacterNoel";
  engine::GameObject* go = Make("View");
  auto* view = go->AddComponent<engine::SkeletonGraphic>();
  auto* loader = go->AddComponent<SkinLoader>();
  Step(1);
  // The normal rig comes first, so the second pass has to replace a rig that the same view already
  // holds.
  for (bool xmas : {false, true}) {
    host.xmas = xmas;
    loader->LoadSkin();
    EXPECT_EQ(view->Animation()->skeletonDataName, xmas ? "CharacterNoel" : "Character");
    ASSERT_TRUE(view->SetSkin("Ninja")) << "every catalogue skin exists on both rigs";
  }
  // The Christmas rig is the normal one with a hat for the skins that have none.
  auto normal = engine::SkeletonData::Load("Character");
  auto noel = engine::SkeletonData::Load("CharacterNoel");
  ASSERT_TRUE(normal && noel);
  // Equal skin names let the rigs be exchanged without touching the saved skin.
  EXPECT_EQ(noel->SkinNames(), normal->SkinNames());
  EXPECT_EQ(noel->animations.size(), normal->animations.size());
  // The slot index is looked up on the Christmas rig and used on both, so the two default
  // attachment sets are compared at the same slot.
  const int hat = noel->FindSlot("hat");
  EXPECT_EQ(noel->defaultAttachments.attachments.count({hat, "hat"}), 1u);
  EXPECT_EQ(normal->defaultAttachments.attachments.count({hat, "hat"}), 0u);
}

}  // namespace
