#pragma once
// Fixture for screen tests: the session test screen (configuration, level and session
// controllers over a temporary build), plus the shared notice popup on a top canvas, the
// analytics trace and, on demand, an ad provider double whose rewarded videos pay when told.
#include <filesystem>
#include <functional>
#include <string>

#include "SessionFixture.h"
#include "analytics/AnalyticController.h"
#include "hints/HintController.h"
#include "monetization/AdsProvider.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/AdHelper.h"
#include "screens/PopupAdNotify.h"
#include "screens/PopupUnlockAllLevelBundle.h"
#include "screens/TopCanvas.h"

namespace screens_test {

// Rewarded videos are ready while `loaded`; a shown video ends when the test calls Finish.
class RewardAds : public Tessel::AdsProvider {
 public:
  bool loaded = true;
  int shows = 0;
  std::function<void(bool)> pending;

  void ShowRV(const std::string&, std::function<void(bool)> onClosed, const std::optional<std::string>&,
              std::optional<int>) override {
    ++shows;
    pending = std::move(onClosed);
  }
  // The video ends; `rewarded` tells whether it paid.
  void Finish(bool rewarded) {
    auto cb = std::move(pending);
    pending = nullptr;
    if (cb) cb(rewarded);
  }

 protected:
  bool IsRewardedVideoLoaded() const override { return loaded; }
};

class ScreensTest : public level_test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    AdHelper::isWatchingAds = false;
    HintController::hintingLevel = 0;
    SaveController::isX2Coin = false;
    Make("Analytics")->AddComponent<AnalyticController>();
    MakeTopCanvas();
  }
  void TearDown() override {
    SaveController::isX2Coin = false;
    HintController::hintingLevel = 0;
    SessionTest::TearDown();
  }

  void MakeTopCanvas() {
    engine::GameObject* top = Make("TopCanvas");
    engine::GameObject* notice = Make("PopupAdNotify", top->transform());
    notice->SetActive(false);
    notify = notice->AddComponent<PopupAdNotify>();
    notify->notifyText = Make("Text", notice->transform())->AddComponent<engine::Text>();
    noticeClose = Make("Close", notice->transform())->AddComponent<engine::Button>();
    notify->closeButton = noticeClose;
    noticeTitle = Make("Title", notice->transform());
    notify->notifyTitle = noticeTitle;
    engine::GameObject* bundleObject = Make("Bundle", top->transform());
    bundleObject->SetActive(false);
    bundle = bundleObject->AddComponent<PopupUnlockAllLevelBundle>();
    topCanvas = top->AddComponent<TopCanvas>();
    topCanvas->popupAdNotify = notify;
    topCanvas->popupUnlockAllLevelBundle = bundle;
  }

  // An ad provider whose availability is applied on the next frame.
  RewardAds* AddRewardAds(bool loaded = true) {
    engine::GameObject* services = Make("Services");
    services->AddComponent<Tessel::ServiceProvider>();
    RewardAds* ads = Make("Ads", services->transform())->AddComponent<RewardAds>();
    ads->loaded = loaded;
    ads->Init();
    Step(1);
    return ads;
  }

  // The shipped character rigs, for screens that dress a character view.
  void LinkShippedRigs() {
    std::filesystem::create_directory_symlink(std::string(PINPATH_SOURCE_DIR) + "/content/rigs",
                                              content_.Root() + "/rigs");
  }

  bool NoticeShowing() const { return notify->IsShowing(); }
  static bool Logged(const std::string& text) { return engine::Log::Contains(text); }

  TopCanvas* topCanvas = nullptr;
  PopupAdNotify* notify = nullptr;
  engine::Button* noticeClose = nullptr;
  engine::GameObject* noticeTitle = nullptr;
  PopupUnlockAllLevelBundle* bundle = nullptr;
};

}  // namespace screens_test
