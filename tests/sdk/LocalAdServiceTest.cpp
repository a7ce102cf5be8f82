/*
 * Checks that the service wrapped around the local ad network passes its notifications to a
 * listener on the main thread. The listener turns each call into text and notes the thread; the
 * tests pump until enough lines have arrived and then compare them. One test covers a filled load
 * and the other an unfilled one, both with latencies set to zero.
 */
#include "platform/sdk/ads/LocalAdService.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "SdkTestSupport.h"
#include "platform/sdk/ads/AdNetwork.h"

using namespace sdk;

namespace {

// Notifications as text, with whether each arrived on the test's (main) thread.
struct Heard : AdServiceListener {
  std::vector<std::string> lines;
  bool offMain = false;
  // Taken when the fixture is built, which happens on the thread that runs the test.
  std::thread::id main = std::this_thread::get_id();
  void Note(const std::string& s) {
    offMain = offMain || std::this_thread::get_id() != main;
    lines.push_back(s);
  }
  void OnSdkStarted(const AdSdkConfiguration&) override { Note("started"); }
  void OnAdLoaded(AdFormat f, const std::string& u, const AdInfo&) override {
    Note(std::string("loaded ") + AdFormatName(f) + " " + u);
  }
  void OnAdLoadFailed(AdFormat f, const std::string& u, const AdError& e) override {
    Note(std::string("failed ") + AdFormatName(f) + " " + u + " " + e.codeName);
  }
};

class LocalAdServiceTest : public sdk_test::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    AdNetwork::Instance().Reset();
  }
  void TearDown() override {
    AdNetwork::Instance().Reset();
    SdkTest::TearDown();
  }
  // A rate of 1.0 makes the load succeed and 0.0 makes it fail with NoFill, so neither test
  // depends on chance.
  void Configure(double fillRate) {
    SdkConfig::Instance().Set(
        {{"ads", {{"init_latency_seconds", 0.0}, {"load_latency_seconds", 0.0}, {"fill_rate", fillRate}}}});
  }
  // The count is a running total since the fixture was built, not the number of new lines: after
  // "started", the answer to the first load is awaited with 2.
  bool WaitFor(size_t count) {
    return PumpUntil([&] { return heard_.lines.size() >= count; });
  }
  Heard heard_;
};

}  // namespace

TEST_F(LocalAdServiceTest, NotificationsOfTheLocalNetworkReachTheListenerOnTheMainThread) {
  Configure(1.0);
  LocalAdService service(AdNetwork::Instance());
  service.SetListener(&heard_);
  service.Start();
  // Waiting for "started" before loading fixes the order of the two lines compared below.
  ASSERT_TRUE(WaitFor(1));
  service.Load(AdFormat::Rewarded, "rv-unit");
  ASSERT_TRUE(WaitFor(2));
  EXPECT_EQ(heard_.lines, (std::vector<std::string>{"started", "loaded REWARDED rv-unit"}));
  EXPECT_TRUE(service.IsReady(AdFormat::Rewarded, "rv-unit"));
  EXPECT_FALSE(heard_.offMain);
}

TEST_F(LocalAdServiceTest, AnUnfilledLoadIsReportedAsTheStandInReportsIt) {
  Configure(0.0);
  LocalAdService service(AdNetwork::Instance());
  service.SetListener(&heard_);
  // Start is not called here, so the failure is the first and only line expected.
  service.Load(AdFormat::Interstitial, "inter-unit");
  ASSERT_TRUE(WaitFor(1));
  EXPECT_EQ(heard_.lines, std::vector<std::string>{"failed INTER inter-unit NoFill"});
  EXPECT_FALSE(service.IsReady(AdFormat::Interstitial, "inter-unit"));
}
