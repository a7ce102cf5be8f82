#pragma once
// Ad removal as the rest of the game asks about it: whether the player bought it (the profile's
// saved flag) and switching it on. The store flow of the no-ads purchase builds on these.
class NoAdsController {
 public:
  // The profile's isNoAds.
  static bool IsNoAds();
  // Sets and saves isNoAds, hides the banner, then announces "ON_ACTIVE_NO_ADS".
  static void ActiveNoAds();
  // The store flow; with no store connected in this build both only log that nothing happened.
  static void OpenAskPanel();
  static void RestorePurchase();
};
