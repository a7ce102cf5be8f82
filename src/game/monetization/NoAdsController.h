#pragma once
// The remove-ads flow: the question, the purchase with its notices, restore, and the profile's
// saved no-ads flag that every ad caller checks. A scene singleton on the start-up object; the
// two statics work without it.
#include "framework/Singleton.h"

class NoAdsController : public Singleton<NoAdsController> {
 public:
  // The profile's isNoAds.
  static bool IsNoAds();
  // Sets isNoAds, hides the banner, then announces "ON_ACTIVE_NO_ADS". The profile is written by
  // whoever finishes the purchase (or the next save).
  static void ActiveNoAds();

  // Analytics "open_remove_ads_dialog" with the level being played.
  void AnalyticOpenNoAds();
  // The remove-ads question with the store's price ("open_remove_ads_dialog" is sent).
  void OpenAskPanel();
  // Buys ad removal: "Please wait...", then thanks and ads off, or "Purchase failed!".
  void Buy();
  // Restores purchases: "Restoring...", then "Restore succeeded" or "Restore failed.".
  void RestorePurchase();
};
