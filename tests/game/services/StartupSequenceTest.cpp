/*
 * Wakes a start-up object built in code and checks how the services come up, how the loading
 * progress adds up and when scene activation is unlocked. Build prepares the configuration and an
 * inactive object tree; a test may then change the configuration, and activating the root starts
 * the routine. The tests step frames until _initialized is set, or for a fixed count where the
 * routine is expected to stop early. The last test uses a lone Preloader to pin down its weights.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ServicesFixture.h"
#include "analytics/AnalyticsProvider.h"
#include "framework/BaseFirebaseInitializer.h"
#include "framework/ServiceProvider.h"
#include "monetization/AdsProvider.h"
#include "services/Preloader.h"
#include "services/RemoteConfigProvider.h"

using namespace Tessel;

class StartupSequenceTest : public ServicesFixture {
 protected:
  // The start-up object as the loading scene holds it; woken by the caller.
  engine::GameObject* Build(bool preloaderScene, const char* dependencyStatus = "Available") {
    // This replaces the whole configuration, so a test that needs other values must apply them
    // after Build and before activation.
    sdk::SdkConfig::Instance().Set(
        {{"analytics_backend", {{"dependency_status", dependencyStatus}, {"check_delay_seconds", 0.0}}},
         {"remote_config", {{"latency_seconds", 0.0}, {"status", "Pending"}}}});
    auto* root = Make("Start-up");
    // Inactive, so that no component starts before the fields of ServiceProvider below are filled
    // in.
    root->SetActive(false);
    gate_ = root->AddComponent<DefaultNamespace::FirebaseInitializer>();
    root->AddComponent<AnalyticsProvider>();
    rc_ = root->AddComponent<RemoteConfigProvider>();
    root->AddComponent<AdsProvider>();
    preloader_ = Make("Preloader", root->transform())->AddComponent<Preloader>();
    services_ = root->AddComponent<ServiceProvider>();
    services_->_utilizePreloaderScene = preloaderScene;
    services_->_firebaseInitializer = gate_;
    services_->_remoteConfig = rc_;
    return root;
  }
  DefaultNamespace::FirebaseInitializer* gate_ = nullptr;
  RemoteConfigProvider* rc_ = nullptr;
  Preloader* preloader_ = nullptr;
  ServiceProvider* services_ = nullptr;
};

TEST_F(StartupSequenceTest, ServicesComeUpInOrderAndTheProgressAddsUpToOne) {
  Build(true)->SetActive(true);
  ASSERT_TRUE(StepUntil([&] { return services_->_initialized; }));
  EXPECT_FLOAT_EQ(preloader_->ServicesLoadingProgress(), 1.0f);
  EXPECT_EQ(Events("loading_started").size(), 1u);
  EXPECT_TRUE(engine::Prefs::HasKey("custom_first_open_time"));
  EXPECT_TRUE(gate_->FirebaseIsReady());
  EXPECT_TRUE(rc_->Settings() != nullptr) << "the remote configuration was asked";
}

TEST_F(StartupSequenceTest, WithoutTheLoadingSceneTheGateIsReadyAtOnceAndProgressStopsAtPointEight) {
  Build(false)->SetActive(true);
  // Checked before any further frame is stepped, which shows that readiness does not depend on an
  // asynchronous answer.
  EXPECT_TRUE(gate_->FirebaseIsReady()) << "forced, without the dependency check";
  ASSERT_TRUE(StepUntil([&] { return services_->_initialized; }));
  EXPECT_NEAR(preloader_->ServicesLoadingProgress(), 0.8f, 1e-5);
  EXPECT_FALSE(preloader_->gameObject()->ActiveSelf()) << "the preloader is hidden";
}

TEST_F(StartupSequenceTest, AFailedBackEndDoesNotHoldTheGameAtTheLoadingScreen) {
  Build(true, "UnavailableMissing")->SetActive(true);
  // The routine still reaches its end after a failed dependency check; only the share of progress
  // tied to readiness is lost, 1.0 - 0.2 = 0.8.
  ASSERT_TRUE(StepUntil([&] { return services_->_initialized; }));
  EXPECT_TRUE(engine::Log::Contains("Firebase Failed to initialize!", engine::LogLevel::Error));
  EXPECT_NEAR(preloader_->ServicesLoadingProgress(), 0.8f, 1e-5) << "no 0.2 of the readiness handler";
}

TEST_F(StartupSequenceTest, WithoutRemoteValuesActivationUnlocksAfterFiveSecondsOfRealTime) {
  auto* root = Build(true);
  // Comes after Build, which had set the status to Pending. A latency of 60 seconds keeps the
  // fetch unanswered for the whole test, so only the time limit can unlock activation.
  sdk::SdkConfig::Instance().Override({{"remote_config", {{"status", ""}, {"latency_seconds", 60.0}}}});
  root->SetActive(true);
  ASSERT_TRUE(StepUntil([&] { return services_->_initialized; }));
  EXPECT_FALSE(preloader_->SceneActivationUnlocked()) << "the fetch has not answered";
  // At 60 frames to a second this is 4 seconds, still under the limit of five.
  Step(4 * 60);
  EXPECT_FALSE(preloader_->SceneActivationUnlocked());
  // Brings the total to 310 frames, about 5.17 seconds, just past the limit.
  Step(70);
  EXPECT_TRUE(preloader_->SceneActivationUnlocked());
}

TEST_F(StartupSequenceTest, FirstOpenTimeIsWrittenOnceAndAMalformedRotationCountStopsTheAds) {
  engine::Prefs::SetString("custom_first_open_time", "1700000000");
  sdk::SdkConfig::Instance().Set(nlohmann::json::object());
  auto* root = Build(false);
  // Drops the service's state so that the fetch below is the one that supplies the values.
  sdk::RemoteConfigService::Instance().Reset();
  std::ofstream(dir_ / "rc.json") << R"({"change_ad_unit": "two"})";
  sdk::SdkConfig::Instance().Override({{"remote_config", {{"file", "rc.json"}, {"status", ""}}}});
  sdk::RemoteConfigService::Instance().FetchAndActivateAsync(nullptr);
  // The malformed value has to be active before the root wakes, or the start-up routine would read
  // the rotation count without it.
  sdk::Worker::Instance().WaitIdle(1);
  root->SetActive(true);
  // Waiting for _initialized would not work here because it stays false, so a fixed 30 frames are
  // run.
  StepUntil([] { return false; }, 30);
  EXPECT_EQ(engine::Prefs::GetString("custom_first_open_time"), "1700000000");
  EXPECT_FALSE(services_->_initialized) << "the routine ends at the rotation count";
  EXPECT_TRUE(engine::Log::Contains("change_ad_unit", engine::LogLevel::Error));
}

TEST_F(StartupSequenceTest, ASecondStartUpObjectDestroysItself) {
  Build(false)->SetActive(true);
  auto* second = Make("Second")->AddComponent<ServiceProvider>();
  // The duplicate is checked after one frame, while the first provider must still be the
  // registered instance.
  Step();
  EXPECT_EQ(ServiceProvider::Instance(), services_);
  EXPECT_FALSE(engine::Ref<ServiceProvider>(second).Get());
}

TEST_F(StartupSequenceTest, PreloaderProgressWeighsServicesAndTheUnlock) {
  auto* preloader = Make("Preloader")->AddComponent<Preloader>();
  std::vector<float> seen;
  preloader->ProgressChanged.Add([&](float p) { seen.push_back(p); });
  // Services weigh 0.45 of the total: 0.5 * 0.45 = 0.225.
  preloader->AddServicesLoadingProgress(0.5f);
  EXPECT_FLOAT_EQ(preloader->Progress(), 0.225f);
  preloader->AddServicesLoadingProgress(1.0f);  // capped at 1 before weighing
  EXPECT_FLOAT_EQ(preloader->Progress(), 0.45f);
  // The unlock adds the remaining 0.05, so this part of the loading ends at 0.5.
  preloader->UnblockSceneActivation();
  EXPECT_FLOAT_EQ(preloader->Progress(), 0.5f);
  EXPECT_EQ(seen.size(), 3u);
  preloader->Hide();
  preloader->AddServicesLoadingProgress(-5.f);
  EXPECT_EQ(seen.size(), 3u) << "a hidden preloader does not recompute";
}
