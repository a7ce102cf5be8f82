/*
 * Gives each ad test its own data folder, reset services and a controllable clock, so results do
 * not depend on real time or on earlier tests. SetUp wires the components but leaves the ad
 * provider unstarted; a test first adjusts remote values or network settings, then calls StartAds.
 * From there Frames and UntilAdGone move the game on in step with the worker thread, and Advance
 * moves the provider's clock separately. What the SDKs were asked to do is read back from the call
 * log through Calls, Count and Shows.
 */
#pragma once
// Fixture for the ad provider: the start-up object with a remote configuration the test fills,
// the analytics provider behind a ready gate, the unit manager and the mediation-bound provider
// over the real local ad network (no latency, the "viewer" setting closing ads), a clock the test
// moves, and the shared notice popup. Frames() lets the worker answer before every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "FakeRemoteConfig.h"
#include "analytics/AnalyticController.h"
#include "analytics/AnalyticsProvider.h"
#include "framework/AnalyticsSettings.h"
#include "framework/BaseFirebaseInitializer.h"
#include "framework/InternetChecker.h"
#include "framework/ServiceProvider.h"
#include "monetization/AdsProviderMax.h"
#include "monetization/AdsSettings.h"
#include "monetization/MaxManager.h"
#include "platform/sdk/ads/AdNetwork.h"
#include "platform/sdk/analytics/AnalyticsBackend.h"
#include "platform/sdk/core/CallLog.h"
#include "platform/sdk/core/MainThreadQueue.h"
#include "platform/sdk/core/SdkConfig.h"
#include "platform/sdk/core/SdkSystem.h"
#include "platform/sdk/core/Worker.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/PopupAdNotify.h"
#include "screens/TopCanvas.h"

namespace ads_test {

// The ids all differ, so a line in the call log can be traced to one unit. StartAds registers them
// in two groups, the ones ending in 1 first.
inline const std::string I1 = "1a00000000000001", I2 = "1a00000000000002";
inline const std::string R1 = "1b00000000000001", R2 = "1b00000000000002";
inline const std::string B1 = "1c00000000000001", B2 = "1c00000000000002";

// Reports itself initialised as soon as Init is called, so nothing behind the gate has to wait for
// a real service.
class ReadyGate : public Tessel::BaseFirebaseInitializer {
 public:
  void Init() override { ForceSetInitialized(); }
};

class AdsTest : public testing_support::EngineTest {
 protected:
  // The singletons and statics outlive a test, so they are reset here before any component is
  // made. The data folder and preferences are also in place first, so the components start from
  // empty storage.
  void SetUp() override {
    EngineTest::SetUp();
    engine_->System<sdk::SdkSystem>();
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');  // parameterised names hold a slash
    // The process id and test name keep tests that run at the same time in separate processes out
    // of each other's files.
    dir_ =
        std::filesystem::temp_directory_path() / ("pinpath-ads-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir_);
    engine::DataFolder::Set(dir_.string());
    engine::Prefs::Open((dir_ / "prefs.json").string());
    Network({});
    sdk::AdNetwork::Instance().Reset();
    sdk::AnalyticsBackend::Instance().Reset();
    Tessel::MaxManager::ResetStatics();
    Tessel::InternetChecker::ResetStatics();
    engine::Time::SetTimeScale(1);
    // The clock captures this fixture, so TearDown has to replace it before the fixture is gone.
    Tessel::AdsProviderMax::Clock = [this] { return now_; };

    engine::GameObject* root = Make("Startup");
    remote_ = root->AddComponent<level_test::FakeRemoteConfig>();
    // Remote values are strings, as a remote service would deliver them. The defaults allow an
    // interstitial at once after the start and then ask for 30 seconds between two.
    remote_->values = {{"allow_bannerinter", "1"},
                       {"_minInterDelay", "30"},
                       {"_startGameInterDelay", "0"},
                       {"InterstitialPattern", "1;0"}};
    auto* gate = root->AddComponent<ReadyGate>();
    gate->Init();
    auto* analyticsSettings = root->AddComponent<Tessel::AnalyticsSettings>();
    analytics_ = root->AddComponent<Tessel::AnalyticsProvider>();
    analytics_->_settings = analyticsSettings;
    services_ = root->AddComponent<Tessel::ServiceProvider>();
    services_->_remoteConfig = remote_;
    services_->_firebaseInitializer = gate;
    services_->_analyticsSettings = analyticsSettings;
    // Comes after the settings, the services and the opened gate have been wired, so start-up
    // finds them all in place.
    analytics_->Init();
    settings_ = root->AddComponent<Tessel::AdsSettings>();
    manager_ = root->AddComponent<Tessel::MaxManager>();
    ads_ = root->AddComponent<Tessel::AdsProviderMax>();
    ads_->_maxManager = manager_;
    ads_->_settings = settings_;
  }
  // Background work is waited for and its queued results dropped before the engine goes down, so
  // no late answer reaches a destroyed component. The preferences are closed before their folder
  // is deleted.
  void TearDown() override {
    sdk::Worker::Instance().WaitIdle(5);
    sdk::MainThreadQueue::Instance().Clear();
    sdk::AdNetwork::Instance().Reset();
    Tessel::AdsProviderMax::Clock = [] { return std::chrono::system_clock::now(); };
    Tessel::InternetChecker::ResetStatics();
    engine::Time::SetTimeScale(1);
    EngineTest::TearDown();
    engine::Prefs::Close();
    engine::DataFolder::Set("");
    std::filesystem::remove_all(dir_);
  }

  // The ad network's settings over the fixture's: no latency, short ads, closed by the viewer.
  void Network(const nlohmann::json& extra) {
    // Each call begins again from these defaults, so a later call also undoes what an earlier one
    // changed: after a fill rate of 0, a call without that key drops it.
    nlohmann::json ads = {{"init_latency_seconds", 0.0},
                          {"load_latency_seconds", 0.0},
                          {"viewer", "watch"},
                          {"rewarded_seconds", 1},
                          {"interstitial_close_after_seconds", 1}};
    sdk::SdkConfig::Merge(ads, extra);
    // The tokens are what the attribution tests look for: a shown interstitial is tracked as
    // int123, a watched video as rvs123.
    sdk::SdkConfig::Instance().Set(
        {{"ads", ads},
         {"token_attribution", {{"event_tokens", {{"int_shown", "int123"}, {"rv_shown", "rvs123"}}}}}});
  }
  // What start-up hands the provider, then the SDK start and a few frames for the first loads.
  void StartAds() {
    // The units are registered before Init, so the first loads already have ids to ask for.
    ads_->SetChangeAdUnit(2);
    ads_->AddAdUnitsId(I1, R1, B1);
    ads_->AddAdUnitsId(I2, R2, B2);
    ads_->Init();
    Frames(5);
  }
  // Waiting before each step makes the worker's answers available to that frame, whatever the
  // speed of the machine. The last wait leaves the worker idle when the test starts checking.
  void Frames(int n, float dt = 1.f / 60.f) {
    for (int i = 0; i < n; ++i) {
      sdk::Worker::Instance().WaitIdle();
      Step(1, dt);
    }
    sdk::Worker::Instance().WaitIdle();
  }
  // Frames until the ad network has nothing on screen and the notifications have been acted on.
  void UntilAdGone() {
    // The limit of 600 frames, 10 seconds of game time, keeps an ad that never closes from hanging
    // the run. The extra frames are needed because the provider acts on one notification per
    // frame.
    for (int i = 0; i < 600 && sdk::AdNetwork::Instance().Current(); ++i) Frames(1);
    Frames(6);
  }
  // Moves only the provider's clock; engine time and frames stand still. Fractions below a
  // millisecond are cut off.
  void Advance(double seconds) { now_ += std::chrono::milliseconds(static_cast<long long>(seconds * 1000)); }

  // Names of the calls a stand-in service recorded.
  static std::vector<std::string> Calls(const char* service, const char* call) {
    std::vector<std::string> out;
    for (const auto& line : sdk::CallLog::Read(service))
      if (line["call"] == call) out.push_back(line["name"]);
    return out;
  }
  static int Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }
  static std::vector<std::string> Shows(sdk::AdFormat format) {
    std::vector<std::string> out;
    // The call is compared first, so the format is looked up only on Show lines.
    for (const auto& line : sdk::CallLog::Read("ads"))
      if (line["call"] == "Show" && line["parameters"]["format"] == sdk::AdFormatName(format))
        out.push_back(line["name"]);
    return out;
  }

  // The notice is switched off before its component is added, so it begins hidden and a test can
  // tell that something showed it.
  PopupAdNotify* MakeNotice() {
    engine::GameObject* top = Make("TopCanvas");
    engine::GameObject* notice = Make("PopupAdNotify", top->transform());
    notice->SetActive(false);
    auto* notify = notice->AddComponent<PopupAdNotify>();
    notify->notifyText = Make("Text", notice->transform())->AddComponent<engine::Text>();
    notify->closeButton = Make("Close", notice->transform())->AddComponent<engine::Button>();
    notify->notifyTitle = Make("Title", notice->transform());
    top->AddComponent<TopCanvas>()->popupAdNotify = notify;
    return notify;
  }

  std::filesystem::path dir_;
  // A fixed moment well away from zero, so subtracting a delay from it cannot reach below the
  // epoch.
  std::chrono::system_clock::time_point now_ =
      std::chrono::system_clock::time_point{} + std::chrono::hours(1000);
  // These components belong to their game object; the pointers hold from SetUp until the engine is
  // torn down.
  level_test::FakeRemoteConfig* remote_ = nullptr;
  Tessel::AnalyticsProvider* analytics_ = nullptr;
  Tessel::ServiceProvider* services_ = nullptr;
  Tessel::AdsSettings* settings_ = nullptr;
  Tessel::MaxManager* manager_ = nullptr;
  Tessel::AdsProviderMax* ads_ = nullptr;
};

}  // namespace ads_test
