#pragma once
// What the skin screens need from the folders above this one: the rewarded-video gate, the way
// back to the home screen, the shared notice popup and three configuration values. The screens
// folder installs the one implementation at start-up; without it videos never pay, notices only
// reach the log and the configuration answers its in-app defaults.
#include <functional>
#include <string>
#include <utility>

class SkinHost {
 public:
  virtual ~SkinHost() = default;

  // `onSuccess` runs only once the reward has been earned.
  virtual void ShowRewardAds(std::function<void()> onSuccess) = 0;
  virtual void GoToMainMenu() = 0;
  virtual void ShowNotice(const std::string& message) = 0;
  virtual bool XmasEnable() const = 0;
  // [low, high): the progress a win adds towards the next special skin, in percent.
  virtual std::pair<int, int> SkinFillingBar() const = 0;
  // An interstitial is asked for when ads are not removed and the remote switch allows them.
  virtual void RequestInterstitial() = 0;

  // The installed host, or a fallback with the behaviour described above.
  static SkinHost& Current();
  // Returns true so it can initialise a static; null restores the fallback.
  static bool Install(SkinHost* host);
};
