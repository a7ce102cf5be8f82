/*
 * Takes the ad provider through a rewarded video from start to payment with no real network behind
 * it. A scripted service notes the calls it gets and keeps the listener it is handed, so a test
 * plays the network's part: it flips the ready flag, calls the listener back and steps the engine
 * before checking payment, time scale and availability events.
 */
#include "monetization/AdsProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "platform/engine/Time.h"
#include "platform/sdk/ads/NoFillAdService.h"

namespace {

// A service with one rewarded video that the test lets load, show and pay.
class ScriptedService : public sdk::AdService {
 public:
  sdk::AdServiceListener* listener = nullptr;
  bool ready = false;
  std::vector<std::string> calls;

  void SetListener(sdk::AdServiceListener* l) override { listener = l; }
  void SetSdkKey(const std::string&) override {}
  void Start() override { calls.push_back("start"); }
  void Load(sdk::AdFormat, const std::string&) override {}
  // Only the rewarded format can be ready, so setting the flag makes no other format look
  // available.
  bool IsReady(sdk::AdFormat f, const std::string&) const override {
    return ready && f == sdk::AdFormat::Rewarded;
  }
  void Show(sdk::AdFormat f, const std::string&) override {
    calls.push_back(std::string("show ") + sdk::AdFormatName(f));
  }
  void CreateBanner(const std::string&, sdk::BannerPosition) override {}
  void ShowBanner(const std::string&) override {}
  void DestroyBanner(const std::string&) override {}
};

class AdsProviderTest : public testing_support::EngineTest {};

}  // namespace

TEST_F(AdsProviderTest, TheStandInServiceNeverOffersARewardedVideo) {
  auto* ads = Make("Ads")->AddComponent<Tessel::AdsProvider>();
  ads->Init();
  bool called = false;
  Step(3);
  EXPECT_TRUE(ads->IsInitialized());
  EXPECT_FALSE(ads->RVAvailable());
  // With no video to show, the request gets no answer at all, not even false.
  ads->ShowRV("", [&](bool) { called = true; });
  Step(3);
  EXPECT_FALSE(called);
}

TEST_F(AdsProviderTest, ARewardedVideoOfTheServicePaysOnceAndPausesTheGameWhileShown) {
  ScriptedService network;
  auto* ads = Make("Ads")->AddComponent<Tessel::AdsProvider>();
  // The service is set before Init, so the listener registration and the "start" call checked
  // below reach it.
  ads->SetService(&network);
  std::vector<bool> availability;
  ads->RVAvailabilityChanged.Add([&](bool v) { availability.push_back(v); });
  ads->Init();
  ASSERT_EQ(network.listener, ads);
  network.ready = true;
  Step();
  EXPECT_TRUE(ads->RVAvailable());

  std::vector<bool> paid;
  ads->ShowRV("", [&](bool rewarded) { paid.push_back(rewarded); });
  EXPECT_EQ(network.calls, (std::vector<std::string>{"start", "show REWARDED"}));
  // Readiness drops while the video is on screen, which accounts for the second entry, false, in
  // the availability list.
  network.ready = false;
  network.listener->OnAdDisplayed(sdk::AdFormat::Rewarded, {.adUnitId = "rv-1"});
  Step();
  EXPECT_EQ(engine::Time::TimeScale(), 0.f);
  network.listener->OnRewardReceived(sdk::AdReward{}, {.adUnitId = "rv-1"});
  network.listener->OnAdHidden(sdk::AdFormat::Rewarded, {.adUnitId = "rv-1"});
  Step(3);
  EXPECT_EQ(paid, std::vector<bool>{true});
  EXPECT_EQ(engine::Time::TimeScale(), 1.f);
  EXPECT_EQ(availability, (std::vector<bool>{true, false}));

  // The provider must clear its listener when destroyed, because the service outlives it here and
  // would keep a dangling pointer.
  engine::Destroy(ads->gameObject());
  Step();
  EXPECT_EQ(network.listener, nullptr);
}
