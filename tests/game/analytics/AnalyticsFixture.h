#pragma once
// The start-up object with a readiness gate the test finishes, the analytics settings and the
// analytics provider, over a private data folder whose call logs the tests read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "analytics/AnalyticsProvider.h"
#include "framework/AnalyticsSettings.h"
#include "framework/BaseFirebaseInitializer.h"
#include "framework/InternetChecker.h"
#include "framework/ServiceProvider.h"
#include "platform/sdk/analytics/AnalyticsBackend.h"
#include "platform/sdk/analytics/EngineAnalytics.h"
#include "platform/sdk/attribution/NameAttribution.h"
#include "platform/sdk/core/CallLog.h"
#include "platform/sdk/core/SdkConfig.h"
#include "platform/storage/DataFolder.h"

namespace analytics_test {

// A gate whose outcome the test decides.
class ManualGate : public Tessel::BaseFirebaseInitializer {
 public:
  void Init() override {}
  void Finish(bool ok) {
    _firebaseStatus =
        ok ? Tessel::FirebaseInitializationStatus::Initialized : Tessel::FirebaseInitializationStatus::Error;
    InvokeFirebaseInitializationFinished(ok);
  }
};

// The calls of one kind, without the start-up object's own "loading_started".
inline std::vector<nlohmann::json> Lines(const char* service, const char* call) {
  std::vector<nlohmann::json> out;
  for (const auto& line : sdk::CallLog::Read(service))
    if (line["call"] == call && line["name"] != "loading_started") out.push_back(line);
  return out;
}

inline std::vector<std::string> Names(const char* service, const char* call) {
  std::vector<std::string> out;
  for (const auto& line : Lines(service, call)) out.push_back(line["name"]);
  return out;
}

class AnalyticsProviderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("pinpath-analytics-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    engine::DataFolder::Set(dir_.string());
    sdk::SdkConfig::Instance().Set(nlohmann::json::object());
    sdk::AnalyticsBackend::Instance().Reset();
    sdk::EngineAnalytics::Instance().Reset();
    sdk::NameAttribution::ForKey("").Reset();
    Tessel::InternetChecker::ResetStatics();
    auto* root = Make("Services");
    root->SetActive(false);  // wired first, then woken, as a loaded scene would be
    gate_ = root->AddComponent<ManualGate>();
    settings_ = root->AddComponent<Tessel::AnalyticsSettings>();
    analytics_ = root->AddComponent<Tessel::AnalyticsProvider>();
    analytics_->_settings = settings_;
    services_ = root->AddComponent<Tessel::ServiceProvider>();
    services_->_firebaseInitializer = gate_;
    services_->_analyticsSettings = settings_;
    root->SetActive(true);
  }
  void TearDown() override {
    Tessel::InternetChecker::ResetStatics();
    EngineTest::TearDown();
    engine::DataFolder::Set("");
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
  ManualGate* gate_ = nullptr;
  Tessel::AnalyticsSettings* settings_ = nullptr;
  Tessel::AnalyticsProvider* analytics_ = nullptr;
  Tessel::ServiceProvider* services_ = nullptr;
};

}  // namespace analytics_test
