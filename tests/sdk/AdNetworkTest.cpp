/*
 * Drives the simulated ad network through loading, showing, passing time and closing, and checks
 * the notifications that come out. A handler notes the calling thread and posts its text to the
 * main thread queue, so a test has to let the worker go idle and drain the queue before it looks
 * at the record. Ad time moves when a test calls Advance, or when the engine is stepped in the
 * overlay test. The network is a shared singleton, so both fixtures reset it before and after each
 * test.
 */
#include "platform/sdk/ads/AdNetwork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "EngineTest.h"
#include "SdkTestSupport.h"
#include "platform/sdk/ads/AdOverlay.h"
#include "platform/sdk/core/SdkSystem.h"

using namespace sdk;
using sdk_test::SdkTest;

namespace {

// Records every notification of the network as text, handed to the main thread first.
struct Recorder {
  std::vector<std::string> seen;
  // Atomic because handlers set it on whichever thread raises the notification, while the test
  // reads it on its own.
  std::atomic<bool> offMain{false};
  std::thread::id mainId = std::this_thread::get_id();

  void Watch(AdFormatEvents& e, const std::string& tag) {
    // The thread is compared here, before posting, since the posted part runs where the queue is
    // drained and could no longer tell where the notification came from.
    auto note = [this](std::string text) {
      if (std::this_thread::get_id() != mainId) offMain = true;
      MainThreadQueue::Instance().Post([this, text] { seen.push_back(text); });
    };
    // The copies taken by [=] include the string behind tag, so the handler does not depend on the
    // caller's argument staying alive.
    e.loaded.Add([=](const std::string& u, AdInfo) { note(tag + " loaded " + u); });
    e.loadFailed.Add(
        [=](std::string u, AdError err) { note(tag + " load failed " + u + " " + err.codeName); });
    e.displayed.Add([=](std::string u, AdInfo) { note(tag + " displayed " + u); });
    e.displayFailed.Add(
        [=](const std::string&, AdError err, AdInfo) { note(tag + " display failed " + err.codeName); });
    e.hidden.Add([=](const std::string& u, AdInfo) { note(tag + " hidden " + u); });
    e.revenuePaid.Add([=](const std::string&, AdInfo info) {
      note(tag + " revenue " + info.adFormat + " " + info.networkName +
           (info.revenue > 0 ? " paid" : " zero"));
    });
    e.rewardReceived.Add([=](std::string u, AdReward, AdInfo) { note(tag + " reward " + u); });
  }
  bool Has(const std::string& text) const { return std::find(seen.begin(), seen.end(), text) != seen.end(); }
};

}  // namespace

class AdNetworkTest : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    AdNetwork::Instance().Reset();
    Configure({});
    rec_.Watch(AdNetwork::Instance().interstitial, "inter");
    rec_.Watch(AdNetwork::Instance().rewarded, "rv");
  }
  void TearDown() override {
    AdNetwork::Instance().Reset();
    SdkTest::TearDown();
  }
  // Starts from the same defaults on each call and lays extra over them. Passing {"viewer",
  // "watch"}, for example, replaces "player" and keeps the 5 and 3 second limits.
  void Configure(nlohmann::json extra) {
    nlohmann::json ads = {{"load_latency_seconds", 0.0},
                          {"viewer", "player"},
                          {"rewarded_seconds", 5},
                          {"interstitial_close_after_seconds", 3}};
    SdkConfig::Merge(ads, extra);
    SdkConfig::Instance().Set({{"ads", ads}});
  }
  void LoadAndWait(AdFormat f, const std::string& unit) {
    AdNetwork::Instance().Load(f, unit);
    Settle();
  }
  // The order matters: the worker must finish first so that its notifications are already queued
  // when Drain runs them. Drained the other way round, the last ones could be missing from seen.
  void Settle() {
    Worker::Instance().WaitIdle();
    MainThreadQueue::Instance().Drain();
  }
  Recorder rec_;
};

TEST_F(AdNetworkTest, FillRateDecidesBetweenLoadedAndNoFill) {
  LoadAndWait(AdFormat::Rewarded, "aaaa000000000001");
  EXPECT_TRUE(rec_.Has("rv loaded aaaa000000000001"));
  EXPECT_TRUE(AdNetwork::Instance().IsReady(AdFormat::Rewarded, "aaaa000000000001"));
  EXPECT_FALSE(AdNetwork::Instance().IsReady(AdFormat::Interstitial, "aaaa000000000001")) << "per format";

  Configure({{"fill_rate", 0.0}, {"failure_name", "NoFill"}});
  LoadAndWait(AdFormat::Interstitial, "bbbb000000000002");
  EXPECT_TRUE(rec_.Has("inter load failed bbbb000000000002 NoFill"));
  EXPECT_FALSE(AdNetwork::Instance().IsReady(AdFormat::Interstitial, "bbbb000000000002"));
  EXPECT_TRUE(rec_.offMain) << "notifications come from the worker thread";
}

TEST_F(AdNetworkTest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  const std::string unit = "cccc000000000003";
  LoadAndWait(AdFormat::Rewarded, unit);
  AdNetwork::Instance().Show(AdFormat::Rewarded, unit, "Hint_RV_lose_screen");
  // Just short of the 5 seconds in rewarded_seconds. A rewarded ad can be closed at this point,
  // but it then ends with hidden and no reward.
  AdNetwork::Instance().Advance(4.9);
  AdNetwork::Instance().Close();  // early: no reward
  Settle();
  EXPECT_TRUE(rec_.Has("rv displayed " + unit));
  EXPECT_TRUE(rec_.Has("rv revenue REWARDED LocalAds paid"));
  EXPECT_TRUE(rec_.Has("rv hidden " + unit));
  EXPECT_FALSE(rec_.Has("rv reward " + unit));
  EXPECT_FALSE(AdNetwork::Instance().IsReady(AdFormat::Rewarded, unit)) << "a shown ad is used up";

  LoadAndWait(AdFormat::Rewarded, unit);
  // Drops the first showing and the second load, so the count and the indexes below refer to the
  // second showing alone.
  rec_.seen.clear();
  AdNetwork::Instance().Show(AdFormat::Rewarded, unit);
  AdNetwork::Instance().Advance(5.0);
  AdNetwork::Instance().Close();
  Settle();
  // Displayed, revenue, reward and hidden. The ASSERT also guards the indexing that follows.
  ASSERT_EQ(rec_.seen.size(), 4u);
  EXPECT_EQ(rec_.seen[2], "rv reward " + unit);
  EXPECT_EQ(rec_.seen[3], "rv hidden " + unit) << "the reward arrives before the ad is hidden";
}

TEST_F(AdNetworkTest, InterstitialClosesOnlyAfterItsCountdownAndFailuresAreReported) {
  const std::string unit = "dddd000000000004";
  AdNetwork::Instance().Show(AdFormat::Interstitial, unit);
  Settle();
  EXPECT_TRUE(rec_.Has("inter display failed AdNotReady"));

  LoadAndWait(AdFormat::Interstitial, unit);
  AdNetwork::Instance().Show(AdFormat::Interstitial, unit);
  // No ad time has passed since Show, so this Close has no effect. After Advance(3.0) reaches
  // interstitial_close_after_seconds, the same call ends the ad.
  AdNetwork::Instance().Close();
  EXPECT_TRUE(AdNetwork::Instance().Current().has_value()) << "not closable yet";
  AdNetwork::Instance().Advance(3.0);
  AdNetwork::Instance().Close();
  EXPECT_FALSE(AdNetwork::Instance().Current().has_value());
  Settle();
  EXPECT_TRUE(rec_.Has("inter hidden " + unit));

  Configure({{"display_fails", true}});
  LoadAndWait(AdFormat::Interstitial, unit);
  AdNetwork::Instance().Show(AdFormat::Interstitial, unit);
  Settle();
  EXPECT_TRUE(rec_.Has("inter display failed DisplayFailed"));
  EXPECT_FALSE(AdNetwork::Instance().Current().has_value());
}

TEST_F(AdNetworkTest, ViewerSettingClosesAdsForHeadlessRuns) {
  const std::string unit = "eeee000000000005";
  for (auto [viewer, rewarded] : {std::pair{"watch", true}, std::pair{"close_early", false}}) {
    Configure({{"viewer", viewer}});
    LoadAndWait(AdFormat::Rewarded, unit);
    // Without this the reward from the "watch" round would still be in the list and the
    // "close_early" round would find it.
    rec_.seen.clear();
    AdNetwork::Instance().Show(AdFormat::Rewarded, unit);
    // 400 steps of 1/60 s are about 6.7 s, enough to pass the 5 second reward time. The cap ends
    // the loop even if the ad stays open, and the check below then fails instead of hanging.
    for (int i = 0; i < 400 && AdNetwork::Instance().Current(); ++i) AdNetwork::Instance().Advance(1.0 / 60);
    EXPECT_FALSE(AdNetwork::Instance().Current().has_value()) << viewer;
    Settle();
    EXPECT_EQ(rec_.Has("rv reward " + unit), rewarded) << viewer;
  }
}

class AdOverlayTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Needs the engine made by the base SetUp, so it cannot move above that call.
    engine_->System<SdkSystem>();
    AdNetwork::Instance().Reset();
    SdkConfig::Instance().Set({{"ads", {{"load_latency_seconds", 0.0}, {"viewer", "player"}}}});
  }
  void TearDown() override {
    AdNetwork::Instance().Reset();
    EngineTest::TearDown();
  }
};

TEST_F(AdOverlayTest, ShowsTheAdWithItsCountdownAndABannerStrip) {
  auto& ads = AdNetwork::Instance();
  ads.Load(AdFormat::Interstitial, "ffff000000000006");
  ads.CreateBanner("9999000000000007");
  // Loading is done by the worker, so the ad must have arrived before Show asks for it; otherwise
  // Show could find nothing ready.
  Worker::Instance().WaitIdle();
  ads.Show(AdFormat::Interstitial, "ffff000000000006");
  Step(2);
  AdOverlay* overlay = AdOverlay::Ensure();
  ASSERT_TRUE(overlay->CountdownText());
  EXPECT_EQ(overlay->CountdownText()->text, "Close in 3");
  EXPECT_FALSE(overlay->CloseButton()->interactable);
  Step(200);  // ~3.3 s of real time
  EXPECT_TRUE(overlay->CloseButton()->interactable);
  // Closes through the button's own handler rather than by calling Close, so the link from the
  // overlay to the network is tested too.
  overlay->CloseButton()->onClick.Invoke();
  EXPECT_FALSE(ads.Current().has_value());

  ads.ShowBanner("9999000000000007");
  EXPECT_EQ(ads.VisibleBanner(), "9999000000000007");
  ads.HideBanner("9999000000000007");
  EXPECT_FALSE(ads.VisibleBanner().has_value());
}
