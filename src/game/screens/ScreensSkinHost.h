#pragma once
// The skin screens' window on the rest of the game: rewarded videos through AdHelper, the way
// home through the game controller, notices on the shared notice popup, and the configuration's
// Christmas switch, progress step range and interstitial switch. Installed at start-up.
#include "skins/SkinHost.h"

class ScreensSkinHost : public SkinHost {
 public:
  void ShowRewardAds(std::function<void()> onSuccess) override;
  void GoToMainMenu() override;
  void ShowNotice(const std::string& message) override;
  bool XmasEnable() const override;
  std::pair<int, int> SkinFillingBar() const override;
  void RequestInterstitial() override;
};
