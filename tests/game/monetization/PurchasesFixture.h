#pragma once
// Fixture for purchases: runs of the game over one data folder, each with the start-up object
// (whose start-up connects the store), the purchases provider, the purchase controller and the
// no-ads controller, over the real local store without latency. The screens' grants are
// replaced by counters so a test sees every grant, requested or not; Restart() is a new run.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "EngineTest.h"
#include "StoreSettings.h"
#include "TempFolder.h"
#include "framework/ServiceProvider.h"
#include "monetization/IAPController.h"
#include "monetization/NoAdsController.h"
#include "monetization/PurchaseScreens.h"
#include "monetization/PurchasesProvider.h"
#include "persistence/SaveController.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/core/MainThreadQueue.h"
#include "platform/sdk/core/SdkConfig.h"
#include "platform/sdk/core/SdkSystem.h"
#include "platform/sdk/core/Worker.h"
#include "platform/sdk/store/LocalStore.h"
#include "platform/sdk/store/StoreLedger.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"

namespace purchases_test {

using namespace store_test;

class PurchasesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine_->System<sdk::SdkSystem>();
    temp_.emplace("pinpath-purchases");
    engine::DataFolder::Set(temp_->String());
    engine::Prefs::Open(temp_->File("prefs.json"));
    sdk::LocalStore::Instance().Reset();
    Store({});
    savedHooks_ = PurchaseScreens::Hooks();
    PurchaseScreens::Hooks().grantPurchase = [this](const std::string& id) {
      ++unrequestedGrants[id];
      if (onGrant) onGrant(id);
    };
    PurchaseScreens::Hooks().showNotice = [this](const std::string& text, bool) { notices.push_back(text); };
  }
  void TearDown() override {
    sdk::Worker::Instance().WaitIdle(5);
    sdk::MainThreadQueue::Instance().Clear();
    sdk::LocalStore::Instance().Reset();
    PurchaseScreens::Hooks() = savedHooks_;
    EngineTest::TearDown();
    engine::Prefs::Close();
    engine::DataFolder::Set("");
    temp_.reset();
  }

  // The store's settings: the fixture's, with `extra` merged over them.
  static void Store(const nlohmann::json& extra) { store_test::SetStore(extra); }

  // One run: the start-up object connects the store in its start-up; frames until it answered
  // and past the first retry of unclaimed purchases (the store may deliver a purchase from an
  // earlier run before the purchase controller has started).
  // `beforeConnect` runs once the purchases provider exists, before the store is asked.
  void StartRun(bool withController = true, const std::function<void()>& beforeConnect = nullptr) {
    root_ = Make("Startup");
    root_->AddComponent<SaveController>();  // the profile's values, read from disk
    purchases = root_->AddComponent<Tessel::PurchasesProvider>();
    if (beforeConnect) beforeConnect();
    iap = nullptr;
    if (withController) {
      engine::GameObject* go = Make("Purchases", root_->transform());
      iap = go->AddComponent<IAPController>();
      go->AddComponent<NoAdsController>();
    }
    root_->AddComponent<Tessel::ServiceProvider>();
    Frames(3);
    Frames(55, 0.1f);
  }
  // The game quits and starts again over the same data folder (the store's ledger stays).
  void Restart(bool withController = true) {
    engine::Destroy(root_);
    Frames(1);
    sdk::LocalStore::Instance().Reset();
    sdk::MainThreadQueue::Instance().Clear();
    ReopenProfile();
    StartRun(withController);
  }
  // The profile as a new process reads it from disk.
  void ReopenProfile() {
    engine::Prefs::Close();
    SaveController::UnloadProfile();
    engine::Prefs::Open(temp_->File("prefs.json"));
  }
  void Frames(int n, float dt = 1.f / 60.f) {
    for (int i = 0; i < n; ++i) {
      sdk::Worker::Instance().WaitIdle();
      Step(1, dt);
    }
  }
  // Frames until `done` holds, for at most about `seconds` of real time (deferred payments).
  bool FramesUntil(const std::function<bool()>& done, double seconds = 3) {
    for (int i = 0; i < seconds * 200 && !done(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      sdk::Worker::Instance().WaitIdle();
      Step(1);
    }
    return done();
  }
  // The states the store's ledger file holds for a product, oldest first.
  static std::vector<std::string> Ledger(const std::string& productId) {
    sdk::StoreLedger ledger;
    ledger.Load();
    std::vector<std::string> states;
    for (const auto& e : ledger.Entries())
      if (e.productId == productId) states.push_back(sdk::StoreLedger::StateName(e.state));
    return states;
  }
  static bool Owned(const std::string& productId) { return engine::Prefs::HasKey(productId); }
  // A recent log line of any level holds the text.
  static bool Logged(const std::string& text) {
    for (const auto& line : engine::Log::Recent())
      if (line.text.find(text) != std::string::npos) return true;
    return false;
  }

  std::optional<testing_support::TempFolder> temp_;
  engine::GameObject* root_ = nullptr;
  Tessel::PurchasesProvider* purchases = nullptr;
  IAPController* iap = nullptr;
  std::map<std::string, int> unrequestedGrants;
  std::function<void(const std::string&)> onGrant;
  std::vector<std::string> notices;

 private:
  PurchaseScreens savedHooks_;
};

}  // namespace purchases_test
