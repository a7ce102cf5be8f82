/*
 * Sets up and cleans up around each service test and offers two helpers: one runs frames until a
 * condition holds, the other picks logged analytics calls by event name. The services keep
 * process-wide state, so it is reset before a test and again after it. Time stands still unless a
 * test changes now_.
 */
#pragma once
// A headless engine with the service hand-off systems, a private data folder and preferences, and
// the device clock under the test's control.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "EngineTest.h"
#include "framework/DeviceClock.h"
#include "framework/InternetChecker.h"
#include "platform/net/HttpSystem.h"
#include "platform/sdk/core/CallLog.h"
#include "platform/sdk/core/SdkConfig.h"
#include "platform/sdk/core/SdkSystem.h"
#include "platform/sdk/core/Worker.h"
#include "platform/sdk/remoteconfig/RemoteConfigService.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"

class ServicesFixture : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine_->System<engine::HttpSystem>();
    engine_->System<sdk::SdkSystem>();
    // The process id and the test name together give tests running in parallel processes their own
    // folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("pinpath-services-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::DataFolder::Set(dir_.string());
    engine::Prefs::Close();
    sdk::SdkConfig::Instance().Set(nlohmann::json::object());
    sdk::RemoteConfigService::Instance().Reset();
    Tessel::InternetChecker::ResetStatics();
    // The callback reads now_ through this object, so TearDown has to remove it before the fixture
    // is destroyed.
    Tessel::DeviceClock::Set([this] { return now_; });
  }
  void TearDown() override {
    // Gives queued background work time to finish before the clock, the preferences and the folder
    // are taken away from it.
    sdk::Worker::Instance().WaitIdle(2);
    Tessel::DeviceClock::Set(nullptr);
    Tessel::InternetChecker::ResetStatics();
    engine::Prefs::Close();
    EngineTest::TearDown();
    engine::DataFolder::Set("");
    std::filesystem::remove_all(dir_);
  }
  // With a condition that is never true it runs exactly the given number of frames, which is how
  // tests show that something does not happen.
  bool StepUntil(const std::function<bool()>& done, int frames = 600) {
    for (int i = 0; i < frames && !done(); ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  std::vector<nlohmann::json> Events(const std::string& name) {
    std::vector<nlohmann::json> out;
    for (auto& l : sdk::CallLog::Read("engine_analytics"))
      if (l["name"] == name) out.push_back(l);
    return out;
  }

  std::filesystem::path dir_;
  engine::DateTime now_{2026, 3, 10, 12, 0, 0, engine::DateTimeKind::Utc};
};
