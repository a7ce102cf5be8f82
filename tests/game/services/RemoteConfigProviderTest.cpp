/*
 * Follows a remote configuration fetch from the defaults, through the completion notification, to
 * the activated values, and checks the analytics events and the preference it leaves behind. The
 * fixture starts the readiness gate and analytics, then listens for the notification; each test
 * describes the service's answer with Configure and only then calls the provider's Init. Results
 * arrive over several frames, so the tests step the engine until the expected state appears.
 */
#include "services/RemoteConfigProvider.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "EngineTest.h"
#include "analytics/AnalyticsProvider.h"
#include "framework/BaseFirebaseInitializer.h"
#include "framework/InternetChecker.h"
#include "framework/ServiceProvider.h"
#include "platform/net/HttpSystem.h"
#include "platform/sdk/core/CallLog.h"
#include "platform/sdk/core/SdkConfig.h"
#include "platform/sdk/core/SdkSystem.h"
#include "platform/sdk/remoteconfig/RemoteConfigService.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"

using namespace Tessel;

class RemoteConfigProviderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine_->System<engine::HttpSystem>();
    engine_->System<sdk::SdkSystem>();
    // The process id keeps parallel test processes apart. Tests within one process share the path,
    // so leftovers of the previous one are removed first.
    dir_ = std::filesystem::temp_directory_path() / ("pinpath-rc-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::DataFolder::Set(dir_.string());
    engine::Prefs::Close();
    sdk::RemoteConfigService::Instance().Reset();
    InternetChecker::ResetStatics();
    auto* root = Make("Services");
    auto* gate = root->AddComponent<BaseFirebaseInitializer>();
    root->AddComponent<AnalyticsProvider>();
    provider_ = root->AddComponent<RemoteConfigProvider>();
    auto* services = root->AddComponent<ServiceProvider>();
    services->_firebaseInitializer = gate;
    gate->Init();
    ServiceProvider::Analytics()->Init();
    // Reads a value from inside the notification, which records whether listeners see the old or
    // the fetched one. A missing value is noted as an empty text.
    provider_->FetchComplete.Add([this] {
      ++fetchCompletes_;
      atNotification_ = provider_->GetParameter("Level_reward_range").value_or("");
    });
  }
  // The preferences are closed while their folder is still set, and the folder is deleted last,
  // after the engine has shut down.
  void TearDown() override {
    engine::Prefs::Close();
    InternetChecker::ResetStatics();
    EngineTest::TearDown();
    engine::DataFolder::Set("");
    std::filesystem::remove_all(dir_);
  }
  // Latency is forced to 0 whatever the caller passes. An empty argument works too, since
  // operator[] turns a null JSON value into an object.
  void Configure(nlohmann::json rc) {
    rc["latency_seconds"] = 0.0;
    sdk::SdkConfig::Instance().Set({{"remote_config", rc}});
  }
  // Runs up to 600 frames, each with a millisecond of real sleep so that background threads get
  // time to work. The closing done() catches a condition met by the very last frame.
  bool StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 600 && !done(); ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  std::vector<nlohmann::json> Events(const std::string& name) {
    std::vector<nlohmann::json> out;
    for (auto& l : sdk::CallLog::Read("analytics_backend"))
      if (l["name"] == name) out.push_back(l);
    return out;
  }
  std::filesystem::path dir_;
  RemoteConfigProvider* provider_ = nullptr;
  int fetchCompletes_ = 0;
  std::string atNotification_;
};

TEST_F(RemoteConfigProviderTest, DefaultsAnswerUntilFreshValuesActivateJustAfterTheNotification) {
  std::ofstream(dir_ / "rc.json") << R"({"Level_reward_range": "[30,40]", "allow_bannerinter": ""})";
  Configure({{"file", "rc.json"}});
  provider_->Init();
  EXPECT_EQ(provider_->GetParameter("Level_reward_range"), "[16,24]");
  // Both conditions are needed: the notification comes before the new value is active, so waiting
  // for the count alone could stop while the old value still answers.
  ASSERT_TRUE(StepUntil(
      [&] { return fetchCompletes_ == 1 && provider_->GetParameter("Level_reward_range") == "[30,40]"; }));
  EXPECT_EQ(atNotification_, "[16,24]") << "listeners of the notification still read the older values";
  EXPECT_EQ(provider_->GetParameter("allow_bannerinter"), "1") << "an empty remote text keeps the default";
  EXPECT_TRUE(provider_->FetchCompleted());

  auto complete = Events("remote_config_fetch_complete");
  ASSERT_EQ(complete.size(), 1u);
  EXPECT_EQ(complete[0]["parameters"]["fetch_status"], "Success");
  EXPECT_EQ(Events("remote_config_successful_fetch").size(), 1u);
  EXPECT_EQ(Events("first_open_for_ab").size(), 1u);
  EXPECT_EQ(engine::Prefs::GetInt("first_open_for_ab"), 1);
}

TEST_F(RemoteConfigProviderTest, AFailedFetchStillFinishesAndNeverSendsTheFirstOpenEvent) {
  // The status text is split at the colon: the part before it comes back as fetch_status and the
  // part after it as failure_reason.
  Configure({{"status", "Failure:Throttled"}});
  provider_->Init();
  ASSERT_TRUE(StepUntil([&] { return fetchCompletes_ == 1; }));
  auto complete = Events("remote_config_fetch_complete");
  ASSERT_EQ(complete.size(), 1u);
  EXPECT_EQ(complete[0]["parameters"]["fetch_status"], "Failure");
  EXPECT_EQ(complete[0]["parameters"]["failure_reason"], "Throttled");
  EXPECT_TRUE(Events("first_open_for_ab").empty());
  EXPECT_EQ(engine::Prefs::GetInt("first_open_for_ab"), 1) << "stored anyway";
  EXPECT_TRUE(engine::Log::Contains("FetchFailureReason.Throttled"));
}

TEST_F(RemoteConfigProviderTest, UnknownKeysAndLookupsBeforeInit) {
  // The lookup comes before Init on purpose: even a key that has a default answers nullopt until
  // then.
  EXPECT_EQ(provider_->GetParameter("allow_bannerinter"), std::nullopt) << "no settings before Init";
  Configure({});
  provider_->Init();
  EXPECT_EQ(provider_->GetParameter("no_such_key"), std::nullopt);
  EXPECT_TRUE(engine::Log::Contains("You are trying to get not assigned parameter. Key = no_such_key",
                                    engine::LogLevel::Error));
  provider_->AddDefaultParameter("BuildingModuleCofig", "{}");
  // The first registration of a key wins, so this second one leaves "{}" in place.
  provider_->AddDefaultParameter("BuildingModuleCofig", "[]");
  EXPECT_EQ(provider_->GetParameter("BuildingModuleCofig"), "{}");
}
