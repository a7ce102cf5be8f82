// The remove-ads purchase as a player makes it, over the local store and the local ad network:
// ads stop at once and stay off in the next run.
#include "AdsFixture.h"
#include "StoreSettings.h"
#include "monetization/IAPController.h"
#include "monetization/NoAdsController.h"
#include "monetization/PurchaseScreens.h"
#include "monetization/PurchasesProvider.h"
#include "persistence/SaveController.h"
#include "platform/sdk/store/LocalStore.h"

namespace ads_test {

using sdk::AdFormat;
using sdk::AdNetwork;

using store_test::kRemoveAds;

// Adds the purchases side to the ads fixture, so that one test can buy the product and see the
// effect on the ad network. A restart rebuilds both sides over the same data folder.
class NoAdsPurchaseTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    sdk::LocalStore::Instance().Reset();
    // Both sections are copied by value before SetStore and merged back after it, so the base
    // fixture's ad and attribution settings hold whatever SetStore does to the configuration.
    const nlohmann::json network = sdk::SdkConfig::Instance().Section("ads");
    const nlohmann::json tokens = sdk::SdkConfig::Instance().Section("token_attribution");
    store_test::SetStore({});
    sdk::SdkConfig::Instance().Override({{"ads", network}, {"token_attribution", tokens}});
    // The hooks are shared by the whole process. They are put back in TearDown, since the lambda
    // below captures this fixture and must not outlive it.
    savedHooks_ = PurchaseScreens::Hooks();
    PurchaseScreens::Hooks().showNotice = [this](const std::string& text, bool) { notices.push_back(text); };
    StartPurchases();
  }
  void TearDown() override {
    PurchaseScreens::Hooks() = savedHooks_;
    sdk::LocalStore::Instance().Reset();
    AdsTest::TearDown();
  }
  // Init comes after both controllers have been added, so they are in place when the store is
  // connected. The two frames let the connection's answer arrive.
  void StartPurchases() {
    purchasesObject_ = Make("Purchases", services_->transform());
    purchases_ = purchasesObject_->AddComponent<Tessel::PurchasesProvider>();
    purchasesObject_->AddComponent<IAPController>();
    noAds_ = purchasesObject_->AddComponent<NoAdsController>();
    purchases_->Init();
    Frames(2);
  }
  // A new run: the profile read back from disk, a new store connection and a new ad provider.
  void Restart() {
    // The order matters: the old components go first, with a frame to finish their destruction,
    // then the services they used are reset, and only then is the profile closed, dropped from
    // memory and read again.
    engine::Destroy(purchasesObject_);
    engine::Destroy(ads_);
    Frames(1);
    sdk::LocalStore::Instance().Reset();
    sdk::AdNetwork::Instance().Reset();
    engine::Prefs::Close();
    SaveController::UnloadProfile();
    engine::Prefs::Open((dir_ / "prefs.json").string());
    Make("Save", services_->transform())->AddComponent<SaveController>();
    ads_ = Make("Ads", services_->transform())->AddComponent<Tessel::AdsProviderMax>();
    // The manager and the settings survive the restart and are handed to the new provider, which
    // would otherwise have neither.
    ads_->_maxManager = manager_;
    ads_->_settings = settings_;
    StartPurchases();
  }

  engine::GameObject* purchasesObject_ = nullptr;
  Tessel::PurchasesProvider* purchases_ = nullptr;
  NoAdsController* noAds_ = nullptr;
  std::vector<std::string> notices;
  PurchaseScreens savedHooks_;
};

TEST_F(NoAdsPurchaseTest, AdsStopAtOnceAfterTheRemoveAdsPurchaseAndStayOffAfterARestart) {
  StartAds();
  ads_->ShowBanner();
  Frames(3);
  ASSERT_EQ(AdNetwork::Instance().VisibleBanner(), B1);
  ASSERT_TRUE(ads_->ShowInter());
  UntilAdGone();
  // The wait puts time between this interstitial and the refused one below, so the refusal is not
  // down to asking again straight away.
  Advance(100);

  noAds_->Buy();
  Frames(3);
  EXPECT_EQ(notices, (std::vector<std::string>{"Please wait...", "Thanks for purchase! <3"}));
  EXPECT_FALSE(AdNetwork::Instance().VisibleBanner()) << "the banner goes with the purchase";
  EXPECT_TRUE(ads_->NoAdsIsActivated()) << "claimed by the ad provider's handler";
  EXPECT_TRUE(NoAdsController::IsNoAds());
  EXPECT_FALSE(ads_->ShowInter());
  // Counted after the refused request and compared again after the restart, when a single further
  // show would make the numbers differ.
  const size_t shows = Shows(AdFormat::Interstitial).size();

  Restart();
  StartAds();
  ads_->ShowBanner();
  Frames(3);
  EXPECT_TRUE(ads_->NoAdsIsActivated());
  EXPECT_TRUE(NoAdsController::IsNoAds()) << "the saved flag came back with the profile";
  EXPECT_FALSE(ads_->BannerRequested());
  EXPECT_FALSE(AdNetwork::Instance().VisibleBanner());
  Advance(100);
  EXPECT_FALSE(ads_->ShowInter());
  EXPECT_EQ(Shows(AdFormat::Interstitial).size(), shows);
  EXPECT_TRUE(ads_->RVAvailable()) << "rewarded videos stay";
}

TEST_F(NoAdsPurchaseTest, AFailedPurchaseKeepsAdsAndSaysSo) {
  // The override changes only the buyer's behaviour and leaves the fixture's other settings to
  // stand, so the request reaches the store and is declined there.
  sdk::SdkConfig::Instance().Override({{"store", {{"buyer", "decline"}}}});
  StartAds();
  noAds_->Buy();
  Frames(3);
  EXPECT_EQ(notices, (std::vector<std::string>{"Please wait...", "Purchase failed!"}));
  EXPECT_FALSE(ads_->NoAdsIsActivated());
  EXPECT_FALSE(NoAdsController::IsNoAds());
  // The product id is itself the ownership key in the preferences, so a missing key means that
  // nothing was recorded as bought.
  EXPECT_FALSE(engine::Prefs::HasKey(kRemoveAds));
}

}  // namespace ads_test
