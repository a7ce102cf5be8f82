#pragma once
// Fixture for skin tests: the profile fixture over the shipped content (rigs and skin templates), a catalogue
// object, the analytics trace and a SkinHost double whose rewarded videos pay when the test says so.
#include <functional>
#include <string>
#include <vector>

#include "game/persistence/ProfileFixture.h"
#include "skins/ResourceController.h"
#include "skins/SkinHelper.h"
#include "skins/SkinHost.h"

namespace skins_test {

class TestHost : public SkinHost {
 public:
  std::vector<std::function<void()>> pendingVideos;
  std::vector<std::string> notices;
  int homeRequests = 0;
  int interstitials = 0;
  bool xmas = false;
  std::pair<int, int> bar{15, 23};

  void ShowRewardAds(std::function<void()> onSuccess) override {
    pendingVideos.push_back(std::move(onSuccess));
  }
  void GoToMainMenu() override { ++homeRequests; }
  void ShowNotice(const std::string& message) override { notices.push_back(message); }
  bool XmasEnable() const override { return xmas; }
  std::pair<int, int> SkinFillingBar() const override { return bar; }
  void RequestInterstitial() override { ++interstitials; }

  // The oldest video ends; only a watched one pays.
  void FinishVideo(bool watched) {
    ASSERT_FALSE(pendingVideos.empty()) << "no video was asked for";
    auto reward = std::move(pendingVideos.front());
    pendingVideos.erase(pendingVideos.begin());
    if (watched) reward();
  }
};

class SkinsTest : public ProfileFixture {
 protected:
  std::string ContentRoot() const override { return std::string(PINPATH_SOURCE_DIR) + "/content"; }

  void SetUp() override {
    ProfileFixture::SetUp();
    SkinHost::Install(&host);
    MakeController();
    MakeAnalytics();
    catalogue = Make("Catalogue")->AddComponent<ResourceController>();
  }
  void TearDown() override {
    SkinHost::Install(previousHost_);
    ProfileFixture::TearDown();
  }

  // A catalogue of rig skins in this order with these types; coin skins cost 300, 340, ...
  void SetCatalogue(const std::vector<std::pair<std::string, UnlockType>>& skins) {
    catalogue->skinDatas.clear();
    for (const auto& [name, type] : skins) catalogue->skinDatas.push_back({name, type, 0});
    catalogue->SetPrice();
  }
  static void Own(const std::vector<std::string>& names) {
    for (const std::string& n : names) SkinHelper::Unlock(n, false);
  }
  static bool Logged(const std::string& text, engine::LogLevel level = engine::LogLevel::Info) {
    return engine::Log::Contains(text, level);
  }

  TestHost host;
  ResourceController* catalogue = nullptr;

 private:
  SkinHost* previousHost_ = &SkinHost::Current();
};

}  // namespace skins_test
