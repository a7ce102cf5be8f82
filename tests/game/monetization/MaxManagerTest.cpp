/*
 * Runs the ad manager over the local ad network, changing the network's fill rate and letting
 * frames pass, then checks what the network and the reporting services recorded. The tests cover
 * load retries, the rotation of ad units, banners that wait for a load, and the reports made for
 * impressions. Settings such as the fill rate or the interstitial delay are put in place before
 * StartAds when the first load or show depends on them.
 */
#include "monetization/MaxManager.h"

#include "AdsFixture.h"

namespace ads_test {

using sdk::AdFormat;
using sdk::AdNetwork;

TEST_F(AdsTest, FailedLoadsRetryAfterDoublingGameSecondsUpTo64) {
  Network({{"fill_rate", 0.0}});
  std::vector<double> failures;
  AdNetwork::Instance().interstitial.loadFailed.Add([&](const std::string&, const sdk::AdError&) {
    // The time is read when the main-thread queue runs the task, so a failure is stamped with the
    // game time of a frame and not wherever the callback happened to run.
    sdk::MainThreadQueue::Instance().Post([&] { failures.push_back(engine::Time::Now()); });
  });
  StartAds();
  const float dt = 0.05f;
  // The seven waits add up to 190 s, plus 1 s of slack, or about 3820 frames of 0.05 s. With the
  // failure of the first load that makes eight failures and seven gaps.
  Frames(static_cast<int>((2 + 4 + 8 + 16 + 32 + 64 + 64 + 1) / dt), dt);
  ASSERT_GE(failures.size(), 8u);
  const double expected[] = {2, 4, 8, 16, 32, 64, 64};
  for (size_t i = 0; i < 7; ++i)
    EXPECT_NEAR(failures[i + 1] - failures[i], expected[i], 0.15) << "retry " << i + 1;

  engine::Time::SetTimeScale(0);  // game time: an ad on screen holds the retry back
  const size_t held = failures.size();
  // 70 s is more than the longest wait of 64 s, so a retry that ran on unscaled time would show up
  // here.
  Frames(static_cast<int>(70 / dt), dt);
  EXPECT_EQ(failures.size(), held);
  engine::Time::SetTimeScale(1);

  Network({{"fill_rate", 1.0}});
  // The pending wait is at most 64 s, so 65 s is enough for the next attempt, which now succeeds.
  Frames(static_cast<int>(65 / dt), dt);
  EXPECT_EQ(manager_->retryAttemptInter, 0) << "a successful load resets the back-off";
  EXPECT_TRUE(AdNetwork::Instance().IsReady(AdFormat::Interstitial, I1));
}

TEST_F(AdsTest, UnitsRotateAfterTwoClosedInterstitialsAndThreeClosedVideos) {
  // Without a minimum delay the five interstitials below can follow one another directly. The
  // fifth is I1 again, so the rotation wraps round after I2.
  remote_->values["_minInterDelay"] = "0";
  StartAds();
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(ads_->ShowInter());
    UntilAdGone();
  }
  EXPECT_EQ(Shows(AdFormat::Interstitial), (std::vector<std::string>{I1, I1, I2, I2, I1}));

  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(ads_->RVAvailable()) << "video " << i;
    ads_->ShowRV("", [](bool) {});
    UntilAdGone();
  }
  EXPECT_EQ(Shows(AdFormat::Rewarded), (std::vector<std::string>{R1, R1, R1, R2}));
}

TEST_F(AdsTest, ThirdBannerShowMovesToTheNextUnitOnceLoaded) {
  StartAds();
  ads_->ShowBanner();
  Frames(2);
  EXPECT_EQ(AdNetwork::Instance().VisibleBanner(), B1);
  ads_->ShowBanner();
  Frames(2);
  EXPECT_EQ(AdNetwork::Instance().VisibleBanner(), B1);
  // The count reaches three here: B1 is destroyed and B2 loaded within two frames, but B2 becomes
  // visible only when the waiting show request next looks.
  ads_->ShowBanner();
  Frames(2);
  EXPECT_EQ(Count(Calls("ads", "DestroyBanner"), B1), 1);
  EXPECT_EQ(manager_->loadedBanner, std::vector<std::string>{B2});
  Frames(70);  // the show request polls once a second
  EXPECT_EQ(AdNetwork::Instance().VisibleBanner(), B2);

  ads_->HideBanner();
  EXPECT_FALSE(AdNetwork::Instance().VisibleBanner());
}

TEST_F(AdsTest, BannerWaitsForItsUnitToLoad) {
  Network({{"fill_rate", 0.0}});
  StartAds();
  ads_->ShowBanner();
  Frames(130);
  EXPECT_FALSE(AdNetwork::Instance().VisibleBanner());
  Network({{"fill_rate", 1.0}});
  // No second ShowBanner is needed: the earlier request is still waiting and picks up the unit
  // once this creates and loads it.
  manager_->CreateBanner();
  Frames(70);
  EXPECT_EQ(AdNetwork::Instance().VisibleBanner(), B1);
}

TEST_F(AdsTest, PaidImpressionsGoToAnalyticsAndAttribution) {
  StartAds();
  ASSERT_TRUE(ads_->ShowInter());
  UntilAdGone();
  const auto lines = sdk::CallLog::Read("analytics_backend");
  auto it =
      std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l["name"] == "ad_impression"; });
  ASSERT_NE(it, lines.end());
  const auto& p = (*it)["parameters"];
  EXPECT_EQ(p["ad_platform"], "LocalMediation");
  EXPECT_EQ(p["ad_source"], "LocalAds");
  EXPECT_EQ(p["ad_unit_name"], I1);
  EXPECT_EQ(p["ad_format"], "INTER");
  // Analytics gets the value as text, while attribution below gets the same 0.012 as a number.
  EXPECT_EQ(p["value"], "0.012");
  EXPECT_EQ(p["currency"], "USD");

  std::vector<nlohmann::json> revenue;
  for (const auto& line : sdk::CallLog::Read("token_attribution"))
    if (line["call"] == "TrackAdRevenue") revenue.push_back(line);
  ASSERT_EQ(revenue.size(), 1u);
  EXPECT_EQ(revenue[0]["name"], "local_mediation_sdk");
  EXPECT_EQ(revenue[0]["parameters"]["ad_unit"], I1);
  EXPECT_DOUBLE_EQ(revenue[0]["parameters"]["revenue"].get<double>(), 0.012);
  EXPECT_EQ(Count(Calls("engine_analytics", "CustomEvent"), "ad_impression"), 0) << "only the main service";
}

TEST_F(AdsTest, BannerSetUpAgainAfterConnectivityReturnsReportsEachImpressionOnce) {
  StartAds();
  // Connectivity comes back twice, after the first set-up. A handler added again on each return
  // would report the single impression more than once.
  for (int i = 0; i < 2; ++i) {
    Tessel::InternetChecker::SetVerdict(false);
    Tessel::InternetChecker::SetVerdict(true);
  }
  Frames(3);
  ads_->ShowBanner();
  Frames(3);
  ASSERT_EQ(AdNetwork::Instance().VisibleBanner(), B1);
  int banner = 0;
  for (const auto& line : sdk::CallLog::Read("analytics_backend"))
    if (line["name"] == "ad_impression" && line["parameters"]["ad_format"] == "BANNER") ++banner;
  EXPECT_EQ(banner, 1);
}

TEST_F(AdsTest, AdNotificationsBecomeDesignAdEvents) {
  // The controller is added and given a frame before the ads start, so it is already there for the
  // first "loaded" notification.
  Make("Analytics")->AddComponent<AnalyticController>();
  Frames(1);
  StartAds();
  ads_->ShowRV("", [](bool) {});
  UntilAdGone();
  std::vector<std::string> events;
  for (const auto& line : sdk::CallLog::Read("design_events"))
    if (line["call"] == "Ad" && line["parameters"]["ad_type"] == "rewarded video")
      events.push_back(line["name"]);
  // The last "loaded" is the next video, fetched after the first one closed.
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "shown", "reward received", "loaded"}));
}

}  // namespace ads_test
