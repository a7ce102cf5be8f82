/*
 * Checks the ad service that never has an ad: it starts normally, answers each load or banner
 * request with a NoFill failure, and stays silent when asked to show something. The recorder
 * writes each notification as a line of text, and the tests compare the lines directly after the
 * calls. There is no pumping or waiting, so the service has to notify its listener before each
 * call returns.
 */
#include "platform/sdk/ads/NoFillAdService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sdk::AdFormat;

// Every notification as one line, in arrival order.
struct Recorder : sdk::AdServiceListener {
  std::vector<std::string> heard;
  void OnSdkStarted(const sdk::AdSdkConfiguration&) override { heard.push_back("started"); }
  void OnAdLoaded(AdFormat f, const std::string& unit, const sdk::AdInfo&) override {
    heard.push_back(std::string("loaded ") + sdk::AdFormatName(f) + " " + unit);
  }
  void OnAdLoadFailed(AdFormat f, const std::string& unit, const sdk::AdError& e) override {
    // Code, name and message are all written out, so a change to any of them breaks the comparison
    // in the first test.
    heard.push_back(std::string("failed ") + sdk::AdFormatName(f) + " " + unit + " " +
                    std::to_string(e.code) + " " + e.codeName + " " + e.message);
  }
  // The handlers from here on record a bare word. The tests expect none of them to be called, so
  // the word is enough to show which one was.
  void OnAdDisplayed(AdFormat, const sdk::AdInfo&) override { heard.push_back("displayed"); }
  void OnAdDisplayFailed(AdFormat, const sdk::AdInfo&, const sdk::AdError&) override {
    heard.push_back("display failed");
  }
  void OnAdHidden(AdFormat, const sdk::AdInfo&) override { heard.push_back("hidden"); }
  void OnRewardReceived(const sdk::AdReward&, const sdk::AdInfo&) override { heard.push_back("reward"); }
  void OnAdRevenuePaid(AdFormat, const sdk::AdInfo&) override { heard.push_back("revenue"); }
};

}  // namespace

TEST(NoFillAdService, StartsAndAnswersEveryRequestWithNoFill) {
  sdk::NoFillAdService network;
  Recorder recorder;
  network.SetListener(&recorder);
  network.SetSdkKey("configured-key");
  network.Start();
  network.Load(AdFormat::Interstitial, "inter-1");
  network.Load(AdFormat::Rewarded, "rv-1");
  // Creating a banner counts as a request in its own right and is answered with a failure without
  // a separate Load.
  network.CreateBanner("banner-1", sdk::BannerPosition::BottomCenter);
  EXPECT_EQ(recorder.heard, (std::vector<std::string>{"started", "failed INTER inter-1 204 NoFill No fill",
                                                      "failed REWARDED rv-1 204 NoFill No fill",
                                                      "failed BANNER banner-1 204 NoFill No fill"}));
}

TEST(NoFillAdService, NothingIsEverReadySoShowsDisplayAndPayNothing) {
  sdk::NoFillAdService network;
  Recorder recorder;
  network.SetListener(&recorder);
  network.Load(AdFormat::Rewarded, "rv-1");
  // Removes the failure reported for the load, so the empty check at the end covers the show and
  // banner calls alone.
  recorder.heard.clear();
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    EXPECT_FALSE(network.IsReady(f, "rv-1"));
    // Show is called although IsReady is false, and it must not even report a display failure.
    network.Show(f, "rv-1");
  }
  // This banner was never created here, so showing and destroying an unknown unit must also pass
  // without a notification.
  network.ShowBanner("banner-1");
  network.DestroyBanner("banner-1");
  EXPECT_TRUE(recorder.heard.empty());
  // Without a listener requests are still answered safely.
  network.SetListener(nullptr);
  network.Start();
  network.Load(AdFormat::Interstitial, "inter-1");
}
