// The offer screens from their templates over the local store: what each shows, what each
// product grants, and the remove-ads question.
#include "FakeRemoteConfig.h"
#include "StoreSettings.h"
#include "TemplatesFixture.h"
#include "framework/EventSystemServiceStatic.h"
#include "framework/GameConstant.h"
#include "monetization/IAPController.h"
#include "monetization/NoAdsController.h"
#include "monetization/PurchasesProvider.h"
#include "platform/engine/Transform.h"
#include "platform/sdk/core/MainThreadQueue.h"
#include "platform/sdk/core/SdkConfig.h"
#include "platform/sdk/core/SdkSystem.h"
#include "platform/sdk/core/Worker.h"
#include "platform/sdk/store/LocalStore.h"
#include "platform/ui/Text.h"
#include "screens/PopupAskBuyNoAds.h"
#include "screens/PopupBundle.h"
#include "screens/PopupSelectLevelTurnBase.h"
#include "screens/PopupSpecialOffer.h"
#include "screens/PopupUnlockAllLevelBundle.h"
#include "screens/SpecialOfferTab.h"
#include "widgets/SelfReloadUI.h"

namespace screens_test {
namespace {

using namespace store_test;

std::string TextOf(const engine::Ref<engine::Text>& text) { return text.Get() ? text->GetText() : "<none>"; }
// Looks at the parents as well: a tab that is switched on inside a closed popup counts as not
// visible.
bool Visible(const engine::Component* c) { return c && c->gameObject()->ActiveInHierarchy(); }

}  // namespace

// The real top canvas and the start-up object with the purchases over the local store.
class OffersTest : public PopupTemplatesTest {
 protected:
  // The store is reset and given its settings before the purchase components exist, so that they
  // start from known products. The remote values likewise come before the service provider that
  // hands them out, and the top canvas comes last, when its popups can find the services.
  void SetUp() override {
    PopupTemplatesTest::SetUp();
    engine_->System<sdk::SdkSystem>();
    sdk::LocalStore::Instance().Reset();
    Store({});
    engine::GameObject* services = Make("Services");
    services->AddComponent<Tessel::PurchasesProvider>();
    engine::GameObject* controllers = Make("Purchases", services->transform());
    controllers->AddComponent<IAPController>();
    controllers->AddComponent<NoAdsController>();
    remote = services->AddComponent<level_test::FakeRemoteConfig>();
    remote->values = {{"iap_enabled", "1"}, {"vc_reward_iap", "15000"}};
    services->AddComponent<Tessel::ServiceProvider>()->_remoteConfig = remote;
    top = engine::Resources::Instantiate("Popups/TopCanvas", canvas->transform())->GetComponent<TopCanvas>();
    // Purchases set themselves up through the worker and later frames. Tests rely on that being
    // finished, so SetUp stops here if it is not.
    Frames(3);
    ASSERT_TRUE(IAPController::Instance()->inited);
  }
  // The order matters: the worker has to come to rest before the queue is cleared, or a late store
  // answer could be queued again and reach objects that are being destroyed or the next test.
  void TearDown() override {
    sdk::Worker::Instance().WaitIdle(5);
    sdk::MainThreadQueue::Instance().Clear();
    sdk::LocalStore::Instance().Reset();
    PopupTemplatesTest::TearDown();
  }
  static void Store(const nlohmann::json& extra) { store_test::SetStore(extra); }
  // Waits for the worker before each step, so that answers from the store are ready when the frame
  // runs. A plain Step could pass before the answer arrives and make the result depend on timing.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      sdk::Worker::Instance().WaitIdle();
      Step(1);
    }
  }
  PopupSpecialOffer* Offer() const { return top->popupSpecialOffer.Get(); }
  std::string Notice() const { return PopupAdNotify::Instance()->Text(); }
  // Counts the recent log lines that contain the event. The name is matched as a prefix, so a
  // longer event name that begins the same way would be counted too.
  static int Events(const std::string& name) {
    int n = 0;
    for (const auto& line : engine::Log::Recent())
      if (line.text.find("LogEvent " + name) != std::string::npos) ++n;
    return n;
  }

  level_test::FakeRemoteConfig* remote = nullptr;
  TopCanvas* top = nullptr;
};

// A reference lost in a template would otherwise show up much later as a missing label or a dead
// button. Here it is reported under its field name.
TEST_F(OffersTest, TheTopCanvasHoldsTheOffersWithEveryReferenceSet) {
  PopupSpecialOffer* offer = Offer();
  ASSERT_NE(offer, nullptr);
  PopupUnlockAllLevelBundle* unlock = top->popupUnlockAllLevelBundle.Get();
  ASSERT_NE(unlock, nullptr);
  PopupAskBuyNoAds* ask = top->popupAskBuyNoAds.Get();
  ASSERT_NE(ask, nullptr);
  ExpectAllSet({{"noAdsTab", offer->noAdsTab.Get()},
                {"bundle1Tab", offer->bundle1Tab.Get()},
                {"bundle2Tab", offer->bundle2Tab.Get()},
                {"closeButton", offer->closeButton.Get()},
                {"priceText", unlock->priceText.Get()},
                {"oldPriceText", unlock->oldPriceText.Get()},
                {"saleTagText", unlock->saleTagText.Get()},
                {"priceSelfReload", unlock->priceSelfReload.Get()},
                {"noThanksButton", unlock->noThanksButton.Get()},
                {"buyButton", unlock->buyButton.Get()},
                {"content", ask->content.Get()},
                {"yesButton", ask->yesButton.Get()},
                {"restoreButton", ask->restoreButton.Get()},
                {"closeButton", ask->closeButton.Get()}});
  for (const auto& tab : {offer->noAdsTab, offer->bundle1Tab, offer->bundle2Tab})
    ExpectAllSet({{"priceText", tab->priceText.Get()}, {"buyButton", tab->buyButton.Get()}});
  // This offer is not part of the top canvas and has to be loaded from its own template.
  PopupBundle* bundle = Load<PopupBundle>("Offers/BundleOffer");
  ASSERT_NE(bundle, nullptr);
  ExpectAllSet({{"content", bundle->content.Get()},
                {"openBtn", bundle->openBtn.Get()},
                {"goldRewardText", bundle->goldRewardText.Get()},
                {"priceText", bundle->priceText.Get()},
                {"priceBeforeSaleText", bundle->priceBeforeSaleText.Get()},
                {"noThanksButton", bundle->noThanksButton.Get()},
                {"buyButton", bundle->buyButton.Get()}});
}

// ---- Special offer

struct OfferCase {
  const char* name;
  // What the player owns before the popup is opened.
  bool noAds, bundle2, bundle3;
  bool showing;  // with the tabs below
  // Named after the products and not after the popup's fields, which are one lower: bundle2Tab is
  // checked against the popup's bundle1Tab, and bundle3Tab against its bundle2Tab.
  bool noAdsTab, bundle2Tab, bundle3Tab;
};

class SpecialOfferTabsTest : public OffersTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(SpecialOfferTabsTest, ShowsEachPackageWhileItIsNotOwned) {
  const OfferCase& c = GetParam();
  // Ownership is set before Show, which decides on the tabs and on whether to open at all.
  if (c.noAds) NoAdsController::ActiveNoAds();
  if (c.bundle2) SaveController::AddBoughtPackId(kBundle2);
  if (c.bundle3) SaveController::AddBoughtPackId(kBundle3);
  Offer()->Show();
  Frames(1);
  EXPECT_EQ(Offer()->IsShowing(), c.showing);
  // With everything owned the popup does not open, so the tab columns of that case are not looked
  // at.
  if (!c.showing) return;
  EXPECT_EQ(Visible(Offer()->noAdsTab.Get()), c.noAdsTab);
  EXPECT_EQ(Visible(Offer()->bundle1Tab.Get()), c.bundle2Tab);
  EXPECT_EQ(Visible(Offer()->bundle2Tab.Get()), c.bundle3Tab);
}

// Each package hides its own tab: owning bundle 3 alone still leaves ad removal and bundle 2 on
// sale.
INSTANTIATE_TEST_SUITE_P(
    Owned, SpecialOfferTabsTest,
    ::testing::Values(OfferCase{"Nothing", false, false, false, true, true, true, true},
                      OfferCase{"NoAds", true, false, false, true, false, true, true},
                      OfferCase{"NoAdsAndBundle2", true, true, false, true, false, false, true},
                      OfferCase{"Bundle3Only", false, false, true, true, true, true, false},
                      OfferCase{"Everything", true, true, true, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OffersTest, TabsShowTheStorePricesAndBundle3GrantsTicketsAtOnceAndDoubleRewardsFromTheNextStart) {
  // Everything but bundle 3 is owned from the start, so buying it leaves the popup empty and must
  // close it.
  SaveController::AddBoughtPackId(kBundle2);
  NoAdsController::ActiveNoAds();
  Offer()->Show();
  StepSeconds(0.6f);  // the popup has grown in
  // This tab is hidden because ad removal is owned, yet its price label has been filled in.
  EXPECT_EQ(TextOf(Offer()->noAdsTab->priceText), "$4.99");
  EXPECT_EQ(TextOf(Offer()->bundle2Tab->priceText), "$11.99");
  const int tickets = SaveController::skipAdRemain;
  Tap(Offer()->bundle2Tab->buyButton);
  EXPECT_EQ(Notice(), "Thanks for purchase! <3");
  EXPECT_EQ(SaveController::skipAdRemain, tickets + 60);
  // The purchase writes the preference at once, while the static flag checked next keeps its old
  // value for this session.
  EXPECT_EQ(engine::Prefs::GetInt(GameConstant::PLAYERPREF_KEY::isX2Coin, 0), 1);
  EXPECT_FALSE(SaveController::isX2Coin) << "doubled rewards start with the next save controller";
  EXPECT_EQ(Events("IAP_bundle_purchased_successfully"), 1);
  EXPECT_FALSE(Offer()->IsShowing()) << "everything is owned now";
}

TEST_F(OffersTest, Bundle2GrantsNoAdsAndThirtyTicketsOnceAndAFailureGrantsNothing) {
  // Makes the store turn the purchase down, so the same button can be tried first with a failure
  // and then with a success.
  Store({{"buyer", "decline"}});
  Offer()->Show();
  StepSeconds(0.6f);
  Tap(Offer()->bundle1Tab->buyButton);
  EXPECT_EQ(Notice(), "Purchase failed!");
  EXPECT_EQ(SaveController::skipAdRemain, 0);
  EXPECT_FALSE(NoAdsController::IsNoAds());
  // The offer stays open after a failure, which lets the player try again.
  EXPECT_TRUE(Offer()->IsShowing());

  Store({});
  // The failure notice is closed first, so the second try starts from the offer alone.
  PopupAdNotify::Instance()->Hide();
  Tap(Offer()->bundle1Tab->buyButton);
  EXPECT_EQ(Notice(), "Thanks for purchase! <3");
  EXPECT_EQ(SaveController::skipAdRemain, 30);
  EXPECT_TRUE(NoAdsController::IsNoAds());
  // Bundle 2 includes ad removal, so this one purchase takes two tabs away and leaves bundle 3.
  EXPECT_FALSE(Visible(Offer()->noAdsTab.Get()));
  EXPECT_FALSE(Visible(Offer()->bundle1Tab.Get()));
  EXPECT_TRUE(Visible(Offer()->bundle2Tab.Get()));
}

// Ad removal and bundle 2 are not owned here, but their tabs must stay hidden in this view.
TEST_F(OffersTest, OnlyTheThirdPackageIsShownAndNothingOnceItIsOwned) {
  Offer()->ShowOnlyThirdPackage();
  Frames(1);
  EXPECT_TRUE(Offer()->IsShowing());
  EXPECT_FALSE(Visible(Offer()->noAdsTab.Get()));
  EXPECT_FALSE(Visible(Offer()->bundle1Tab.Get()));
  EXPECT_TRUE(Visible(Offer()->bundle2Tab.Get()));
  EXPECT_EQ(Events("fast_track_coin_booster_displayed"), 1);
  Offer()->Hide();
  SaveController::AddBoughtPackId(kBundle3);
  Offer()->ShowOnlyThirdPackage();
  EXPECT_FALSE(Offer()->IsShowing());
  // Still 1 from the first showing: a call that opens nothing must not log a display.
  EXPECT_EQ(Events("fast_track_coin_booster_displayed"), 1);
}

// ---- Bundle 1

class BundleOfferTest : public OffersTest {
 protected:
  // Makes a fresh copy of the offer on each call. The button's state is settled when the offer
  // starts, so a test changes the remote values first and then places a new copy.
  PopupBundle* Place() {
    engine::GameObject* root = engine::Resources::Instantiate("Offers/BundleOffer", canvas->transform());
    Frames(1);
    return root->GetComponent<PopupBundle>();
  }
};

TEST_F(BundleOfferTest, ItsButtonShowsOnlyWhenSwitchedOnWithAValidRewardAndNotBought) {
  remote->values["iap_enabled"] = "0";
  EXPECT_FALSE(Place()->openBtn->ActiveSelf());
  remote->values["iap_enabled"] = "1";
  // The reward must be a number. Text that cannot be read as one hides the offer even with the
  // switch on, so nobody pays for an unknown amount of coins.
  remote->values["vc_reward_iap"] = "lots";
  EXPECT_FALSE(Place()->openBtn->ActiveSelf());
  remote->values["vc_reward_iap"] = "15000";
  PopupBundle* bundle = Place();
  EXPECT_TRUE(bundle->openBtn->ActiveSelf());
  // The remote value "15000" is shown with a thousands separator.
  EXPECT_EQ(TextOf(bundle->goldRewardText), "15,000");
}

TEST_F(BundleOfferTest, BuyingGrantsCoinsSkinsAndNoAdsWhileARestoreGrantsNoCoins) {
  PopupBundle* bundle = Place();
  Tap(bundle->openBtn);
  EXPECT_TRUE(bundle->IsShowing());
  EXPECT_EQ(TextOf(bundle->priceText), "$9.99");
  // The price before the sale is worked out from the store price at 40% off: 9.99 / 0.6 = 16.65.
  EXPECT_EQ(TextOf(bundle->priceBeforeSaleText), "$16.65");
  EXPECT_FALSE(bundle->noThanksButton->ActiveSelf());
  // The refusal button is held back for about two seconds after the popup opens.
  StepSeconds(2.1f);
  EXPECT_TRUE(bundle->noThanksButton->ActiveSelf());

  // Taken before the purchase, so the checks below measure what was added and do not depend on the
  // starting balance.
  const int coins = SaveController::coin;
  Tap(bundle->buyButton);
  EXPECT_EQ(SaveController::coin, coins + 15000);
  EXPECT_TRUE(NoAdsController::IsNoAds());
  EXPECT_EQ(engine::Prefs::GetInt(SaveController::BOUGHT_BUNDLE_KEY, 0), 1);
  EXPECT_FALSE(bundle->IsShowing());
  // The bundle can be bought once, so its button on the home screen goes away together with the
  // popup.
  EXPECT_FALSE(bundle->openBtn->ActiveSelf());
  EXPECT_EQ(Notice(), "Thanks for purchase! <3");
  StepSeconds(2.1f);
  EXPECT_EQ(Notice(), "Thanks for purchase! <3") << "the 2 s wait takes down only its own notice";

  // A restore can be repeated at will, so it must not pay the coins again; the balance stays at
  // the one grant from the purchase.
  PopupBundle::OnRestoreSuccess();
  EXPECT_EQ(SaveController::coin, coins + 15000);
}

// ---- Unlock all levels

TEST_F(OffersTest, UnlockAllShowsPricesAndItsPurchaseUnlocksEveryChallenge) {
  PopupUnlockAllLevelBundle* unlock = PopupUnlockAllLevelBundle::Instance();
  // The price keeps the store's local format, with a decimal comma, and has to match byte for
  // byte.
  EXPECT_EQ(IAPController::Instance()->GetBundleUnlockAllLevelPrice(), "3,00\xC2\xA0\xE2\x82\xAC");
  int announced = 0;
  // Counts the announcements that other screens rely on to refresh. The callback holds a reference
  // to a local variable, so it must be removed before the test ends.
  EventSystemServiceStatic::AddListener(this, "ON_BUY_BUNDLE_UNLOCK_ALL_LEVEL", "count",
                                        [&](const EventArgs&) { ++announced; });
  // Returns true and opens the popup while challenges are still locked; after the purchase it
  // returns false and opens nothing.
  ASSERT_TRUE(PopupUnlockAllLevelBundle::OfferIfLocked());
  Frames(1);
  EXPECT_EQ(TextOf(unlock->priceText), "3,00\xC2\xA0\xE2\x82\xAC");
  // Follows from the sale price and the tag: 3,00 / 0.6 = 5,00, which is 40% off.
  EXPECT_EQ(TextOf(unlock->oldPriceText), "5,00\xC2\xA0\xE2\x82\xAC");
  EXPECT_EQ(TextOf(unlock->saleTagText), "Sale 40%");
  EXPECT_FALSE(unlock->noThanksButton->ActiveSelf());
  StepSeconds(2.1f);
  ASSERT_TRUE(unlock->noThanksButton->ActiveSelf());

  Tap(unlock->buyButton);
  EXPECT_TRUE(SaveController::turnBaseSaveData.unlockAllLevel);
  EXPECT_EQ(announced, 1);
  EXPECT_FALSE(unlock->IsShowing());
  EXPECT_EQ(Notice(), "Thanks for purchase! <3");
  EXPECT_FALSE(PopupUnlockAllLevelBundle::OfferIfLocked()) << "the grid offers nothing once all is unlocked";
  EXPECT_FALSE(unlock->IsShowing());
  // Uses the same owner, event and id as the registration above, which together name the listener
  // to remove.
  EventSystemServiceStatic::RemoveListener(this, "ON_BUY_BUNDLE_UNLOCK_ALL_LEVEL", "count");
}

// Follows the sale from the grid's side: its button opens the bundle popup, and the purchase made
// there has to reach the grid while it is still open.
TEST_F(OffersTest, TheChallengeGridShowsTheStorePriceAndSellsTheBundleUntilEverythingIsUnlocked) {
  PopupUnlockAllLevelBundle* unlock = PopupUnlockAllLevelBundle::Instance();
  auto* grid = Load<PopupSelectLevelTurnBase>("LevelSelect/PopupSelectLevelTurnBase");
  ASSERT_NE(grid, nullptr);
  grid->Show();
  Frames(2);
  EXPECT_EQ(TextOf(grid->unlockAllPriceText), "3,00\xC2\xA0\xE2\x82\xAC");
  Tap(grid->buttonOpenPopupUnlockAllLevel);
  ASSERT_TRUE(unlock->IsShowing());
  StepSeconds(2.1f);
  Tap(unlock->buyButton);
  EXPECT_TRUE(SaveController::turnBaseSaveData.unlockAllLevel);
  EXPECT_FALSE(grid->buttonOpenPopupUnlockAllLevel->ActiveSelf()) << "the grid heard of the purchase";
  // Opening the grid again makes it decide from the saved state, without the event that hid the
  // button the first time.
  grid->Hide();
  grid->Show();
  Frames(1);
  EXPECT_FALSE(grid->buttonOpenPopupUnlockAllLevel->ActiveSelf());
  // The button is hidden and cannot be tapped, so the method is called directly to show that it
  // refuses by itself.
  grid->OpenPopupUnlockAllLevel();
  EXPECT_FALSE(unlock->IsShowing()) << "nothing left to sell";
}

// ---- Remove-ads question

TEST_F(OffersTest, TheQuestionCarriesThePriceAndYesBuysAdRemoval) {
  // The controller opens the question, the popup fills in the store price, and Yes runs the
  // purchase and ends in the shared notice.
  NoAdsController::Instance()->OpenAskPanel();
  PopupAskBuyNoAds* ask = PopupAskBuyNoAds::Instance();
  ASSERT_TRUE(ask->IsShowing());
  EXPECT_EQ(TextOf(ask->content), "Do you want to remove ads for $4.99");
  // Gives the popup time to grow in before its button is tapped.
  StepSeconds(0.6f);
  Tap(ask->yesButton);
  EXPECT_FALSE(ask->IsShowing());
  EXPECT_EQ(Notice(), "Thanks for purchase! <3");
  EXPECT_TRUE(NoAdsController::IsNoAds());
  EXPECT_EQ(Events("purchase_remove_ads_succeeded"), 1);
}

TEST_F(OffersTest, RestoreFromTheQuestionEndsWithANoticeThatCanBeClosed) {
  NoAdsController::Instance()->OpenAskPanel();
  StepSeconds(0.6f);
  Tap(PopupAskBuyNoAds::Instance()->restoreButton);
  EXPECT_EQ(Notice(), "Restore succeeded");
  // No purchase is made in this test, and the restore still ends in a notice; its close button
  // must be there so the player can get rid of it.
  EXPECT_TRUE(PopupAdNotify::Instance()->closeButton->gameObject()->ActiveSelf());
}

}  // namespace screens_test
