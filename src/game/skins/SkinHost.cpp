/*
 * Holds the one installed host and answers with a logging fallback until there is one.
 */
#include "skins/SkinHost.h"

#include "platform/engine/Log.h"

namespace {
class FallbackHost : public SkinHost {
 public:
  // The callback is dropped without being run, so no reward is given.
  void ShowRewardAds(std::function<void()>) override {
    engine::Log::Warning("SkinHost: no rewarded-video gate installed; nothing is granted");
  }
  void GoToMainMenu() override { engine::Log::Warning("SkinHost: no way to the home screen installed"); }
  void ShowNotice(const std::string& message) override { engine::Log::Info("Notice: {}", message); }
  bool XmasEnable() const override { return false; }
  std::pair<int, int> SkinFillingBar() const override { return {15, 23}; }
  void RequestInterstitial() override {}
};

FallbackHost fallback;
// Not owned: the installed object must outlive its use, or be replaced by null first.
SkinHost* installed = nullptr;
}  // namespace

SkinHost& SkinHost::Current() { return installed ? *installed : fallback; }

bool SkinHost::Install(SkinHost* host) {
  installed = host;
  return true;
}
