/*
 * Runs the ad provider against the local ad network and checks when ads may appear, what they do
 * to the game and what is reported. Settings made before StartAds shape the first loads; changes
 * made later stand for events during play. ShowInter answers whether a request was let through,
 * and the frames that follow show whether an ad really came up. Time scale, callbacks and the call
 * log then tell how the ad ended, while Advance moves the clock that the delays are measured
 * against.
 */
#include "monetization/AdsProviderMax.h"

#include "AdsFixture.h"
#include "monetization/NoAdsController.h"
#include "persistence/SaveController.h"
#include "screens/AdHelper.h"

namespace ads_test {

using sdk::AdFormat;
using sdk::AdNetwork;

// ---- Interstitial pacing

struct GateCase {
  const char* name;
  std::map<std::string, std::string> remote;
  bool noAds;
  double secondsAfterStart;
  bool requested;
  const char* log;  // the pacing message of the decision
};

class InterGateTest : public AdsTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(InterGateTest, DecidesByRemoteSwitchStartDelayAndNoAds) {
  const GateCase& c = GetParam();
  // Laid over the fixture's defaults before the start, because the provider reads them while
  // starting.
  for (const auto& [key, value] : c.remote) remote_->values[key] = value;
  StartAds();
  if (c.noAds) ads_->ActivateNoAds();
  Advance(c.secondsAfterStart);
  // Messages from the start-up are dropped, so a match below can come only from this decision.
  engine::Log::ClearRecent();
  EXPECT_EQ(ads_->ShowInter(), c.requested);
  if (*c.log) {
    EXPECT_TRUE(engine::Log::Contains(c.log)) << c.log;
  }
  // The request is reported only when it was let through; a refused one leaves no event.
  EXPECT_EQ(Count(Calls("engine_analytics", "CustomEvent"), "interstitial_requested_to_be_shown"),
            c.requested ? 1 : 0);
}

// The delay of 60 seconds is tried at 59 and 61. The switched-off case waits 100 seconds so that
// no delay can be the cause. With ads removed the log still says ready although the answer is no,
// so pacing is decided before ad removal is looked at.
INSTANTIATE_TEST_SUITE_P(
    Pacing, InterGateTest,
    ::testing::Values(
        GateCase{"Allowed", {}, false, 0, true, "Interstitial is ready"},
        GateCase{"RemoteSwitchOff", {{"allow_bannerinter", "0"}}, false, 100, false, ""},
        GateCase{"BeforeStartDelay",
                 {{"_startGameInterDelay", "60"}},
                 false,
                 59,
                 false,
                 "Interstitial is not ready delay from start game"},
        GateCase{
            "AfterStartDelay", {{"_startGameInterDelay", "60"}}, false, 61, true, "Interstitial is ready"},
        GateCase{"NoAds", {}, true, 0, false, "Interstitial is ready"}),
    [](const auto& info) { return std::string(info.param.name); });

// The switch is consulted before pacing, so a refusal by it leaves no pacing message at all.
TEST_F(AdsTest, SwitchOffLogsNoPacingDecision) {
  remote_->values["allow_bannerinter"] = "0";
  StartAds();
  engine::Log::ClearRecent();
  EXPECT_FALSE(ads_->ShowInter());
  EXPECT_FALSE(engine::Log::Contains("Interstitial is"));
}

TEST_F(AdsTest, ShownInterstitialPausesTheGameAndStartsTheCoolDown) {
  StartAds();
  // A speed other than 1 tells restoring the old speed from merely setting the normal one.
  engine::Time::SetTimeScale(2);  // fast-forward was on
  ASSERT_TRUE(ads_->ShowInter());
  Frames(3);
  ASSERT_TRUE(AdNetwork::Instance().Current());
  EXPECT_EQ(engine::Time::TimeScale(), 0) << "the game stops under the ad";
  UntilAdGone();
  EXPECT_EQ(engine::Time::TimeScale(), 2) << "and resumes at the speed it had";
  EXPECT_EQ(Count(Calls("engine_analytics", "CustomEvent"), "interstitial_shown"), 1);
  EXPECT_EQ(Count(Calls("name_attribution", "SendEvent"), "Interstitial_shown"), 1);
  EXPECT_EQ(Calls("token_attribution", "TrackEvent"), std::vector<std::string>{"int123"});

  // The clock stood still during the ad, so 29 seconds falls short of the 30 second delay and 2
  // more, 31 in all, passes it.
  Advance(29);
  engine::Log::ClearRecent();
  EXPECT_FALSE(ads_->ShowInter());
  EXPECT_TRUE(engine::Log::Contains("Interstitial is not ready"));
  Advance(2);
  EXPECT_TRUE(ads_->ShowInter());
}

TEST_F(AdsTest, RequestWithNothingLoadedAnswersTrueButStartsNoCoolDown) {
  Network({{"fill_rate", 0.0}});
  StartAds();
  // True means that pacing allowed the request, not that an ad was shown.
  EXPECT_TRUE(ads_->ShowInter());
  Frames(3);
  EXPECT_FALSE(AdNetwork::Instance().Current());
  EXPECT_TRUE(ads_->ShowInter()) << "no ad covered the screen, so no cool-down";
}

// ---- Rewarded videos

TEST_F(AdsTest, WatchedVideoPaysOnceAndBlocksInterstitialsForTheCoolDown) {
  StartAds();
  ASSERT_TRUE(ads_->RVAvailable());
  int paid = 0, refused = 0;
  ads_->ShowRV("", [&](bool ok) { ok ? ++paid : ++refused; });
  Frames(3);
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  UntilAdGone();
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_EQ(Count(Calls("engine_analytics", "CustomEvent"), "rewarded_video_shown"), 1);
  EXPECT_EQ(Count(Calls("name_attribution", "SendEvent"), "RV_shown"), 1);
  EXPECT_EQ(Calls("token_attribution", "TrackEvent"), std::vector<std::string>{"rvs123"});
  EXPECT_FALSE(ads_->RVCallaback) << "the callback is forgotten once it paid";

  // Only 10 of the 30 seconds have passed since the video, which counts towards the same cool-down
  // as an interstitial.
  Advance(10);
  engine::Log::ClearRecent();
  EXPECT_FALSE(ads_->ShowInter());
  EXPECT_TRUE(engine::Log::Contains("Interstitial is not ready"));
}

TEST_F(AdsTest, VideoClosedEarlyPaysNothingAndOnlyTheNextCallbackIsCalled) {
  Network({{"viewer", "close_early"}});
  StartAds();
  int first = 0, second = 0;
  ads_->ShowRV("", [&](bool) { ++first; });
  UntilAdGone();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(engine::Time::TimeScale(), 1) << "a closed video still resumes the game";

  // The viewer now watches to the end, and a few frames let the next video load. The callback of
  // the closed video must stay silent even when this one pays.
  Network({{"viewer", "watch"}});
  Frames(3);
  ASSERT_TRUE(ads_->RVAvailable());
  ads_->ShowRV("", [&](bool ok) { second += ok; });
  UntilAdGone();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(AdsTest, NoFillGivesTheNoticeThroughTheGateAndPaysNothing) {
  Network({{"fill_rate", 0.0}});
  PopupAdNotify* notice = MakeNotice();
  StartAds();
  EXPECT_FALSE(ads_->RVAvailable());
  int paid = 0;
  // The flag is static and may still be set from an earlier test, so it is cleared before the gate
  // is used.
  AdHelper::isWatchingAds = false;
  AdHelper::ShowRewardAds([&] { ++paid; });
  Frames(5);
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(notice->IsShowing());
  EXPECT_EQ(notice->Text(), "Check your internet connection or try again.");
  // The request never reached the network as a show; the notice was the only result.
  EXPECT_TRUE(Shows(AdFormat::Rewarded).empty());
}

TEST_F(AdsTest, WatchedVideoThroughTheGatePaysTheOffer) {
  MakeNotice();
  StartAds();
  int paid = 0;
  AdHelper::ShowRewardAds([&] { ++paid; });
  // Set within the call itself, before any frame has run, and cleared again once the ad is gone.
  EXPECT_TRUE(AdHelper::isWatchingAds);
  UntilAdGone();
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(AdHelper::isWatchingAds);
}

TEST_F(AdsTest, NotificationsTakeEffectOneActionPerFrame) {
  StartAds();
  // Both notifications are raised before the handlers are added, yet the handlers are called:
  // raising only queues the work, and each step carries out one entry in order.
  ads_->OnAdsOpened();
  ads_->OnAdsClosed();
  int opened = 0, closed = 0;
  ads_->AdsOpened.Add([&] { ++opened; });
  ads_->AdsClosed.Add([&] { ++closed; });
  Step(1);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  Step(1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(AdsTest, LosingConnectivityTurnsRewardedOffOnceAndItsReturnReloads) {
  StartAds();
  ASSERT_TRUE(ads_->RVAvailable());
  std::vector<bool> changes;
  ads_->RVAvailabilityChanged.Add([&](bool v) { changes.push_back(v); });
  Tessel::InternetChecker::SetVerdict(false);
  Frames(3);
  // Several frames pass without a connection, but the change is announced once.
  EXPECT_EQ(changes, std::vector<bool>{false});
  // Marks the end of the log so far, so the counts below see only loads made after the connection
  // returned.
  const size_t loads = Calls("ads", "Load").size();
  Tessel::InternetChecker::SetVerdict(true);
  Frames(3);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  const auto after = Calls("ads", "Load");
  ASSERT_GT(after.size(), loads);
  EXPECT_EQ(Count({after.begin() + static_cast<long>(loads), after.end()}, I1), 1)
      << "next interstitial requested";
  EXPECT_EQ(Count({after.begin() + static_cast<long>(loads), after.end()}, B1), 1) << "banner created again";
}

// ---- Ad removal

TEST_F(AdsTest, OwnedRemoveAdsPurchaseSwitchesAdsOffAtSdkStartButKeepsVideos) {
  // Has to be stored before the start, since ownership is read when the SDK starts.
  engine::Prefs::SetInt("velquor.bundle1", 1);
  StartAds();
  EXPECT_TRUE(ads_->NoAdsIsActivated());
  EXPECT_FALSE(ads_->BannerRequested());
  EXPECT_EQ(Count(Calls("ads", "Load"), I1), 0) << "no interstitial set-up";
  EXPECT_FALSE(ads_->ShowInter());
  EXPECT_TRUE(ads_->RVAvailable());
}

TEST_F(AdsTest, ActivatingNoAdsHidesTheBannerAtOnce) {
  StartAds();
  ads_->ShowBanner();
  Frames(3);
  ASSERT_EQ(AdNetwork::Instance().VisibleBanner(), B1);
  NoAdsController::ActiveNoAds();
  // Checked without a frame in between, so the banner must be hidden within the call.
  EXPECT_FALSE(AdNetwork::Instance().VisibleBanner());
  EXPECT_TRUE(NoAdsController::IsNoAds());
}

// ---- Remote values

TEST_F(AdsTest, MalformedRemoteNumbersAreLoggedAndKeepTheEarlierValues) {
  remote_->values["_minInterDelay"] = "45";
  StartAds();
  EXPECT_EQ(ads_->inter_delay, 45);
  EXPECT_EQ(ads_->InterstitialPattern(), (std::vector<int>{1, 0}));

  // The same key is read twice, as a float and as a whole number, so 30.5 updates one value and
  // leaves the other at 45.
  remote_->values["_minInterDelay"] = "30.5";
  remote_->values["_startGameInterDelay"] = "soon";
  remote_->values["InterstitialPattern"] = "1;x";
  ads_->InitFromRemoteConfig();
  EXPECT_FLOAT_EQ(ads_->MinInterDelay(), 30.5f) << "the float read accepts it";
  EXPECT_EQ(ads_->inter_delay, 45) << "the whole-seconds read keeps the earlier value";
  EXPECT_TRUE(engine::Log::Contains("Was not able to parse _minInterDelay", engine::LogLevel::Error));
  EXPECT_TRUE(engine::Log::Contains("Was not able to parse _startGameInterDelay", engine::LogLevel::Error));
  EXPECT_TRUE(
      engine::Log::Contains("Was not able to parse InterstitialPattern value", engine::LogLevel::Error));
  EXPECT_TRUE(ads_->ShowInter()) << "the start delay stays at its earlier value";
}

TEST_F(AdsTest, RemoteValuesArrivingAfterStartAreApplied) {
  StartAds();
  remote_->values["_startGameInterDelay"] = "600";
  remote_->values["_minInterDelay"] = "90";
  // A completed fetch makes the provider read the values again; 599 seconds then falls just short
  // of the new start delay of 600.
  remote_->InvokeFetchComplete();
  EXPECT_EQ(ads_->inter_delay, 90);
  Advance(599);
  EXPECT_FALSE(ads_->ShowInter());
  EXPECT_TRUE(engine::Log::Contains("Interstitial is not ready delay from start game"));
}

}  // namespace ads_test
