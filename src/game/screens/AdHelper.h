#pragma once
// The single gate of every rewarded offer (win multiplier, lose-screen second chances, skins,
// hints): spends a skip-ad ticket instead of a video when the player holds one, otherwise plays
// a rewarded video, and runs the reward only when it was earned. Failures go to the notice popup.
#include <functional>

class AdHelper {
 public:
  // True while a video started here is on screen.
  static bool isWatchingAds;

  static void ShowRewardAds(std::function<void()> onSuccess);
  // Called when the application quits: a video still on screen counts as closed without reward.
  static void OnApplicationQuit();
};
