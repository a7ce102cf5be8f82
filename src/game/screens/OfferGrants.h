#pragma once
// What each store product gives the player, in one place: the offer screens call these after a
// purchase, and the purchase flow calls Grant() for a paid purchase no screen is waiting for.
// Binds the screen hooks the purchase flow below this folder uses (notice, question, grants).
#include <string>

class OfferGrants {
 public:
  static constexpr int SKIP_ADS_TICKET_BUNDLE_2 = 30;
  static constexpr int SKIP_ADS_TICKET_BUNDLE_3 = 60;

  // Bundle 1's coins: the remote "vc_reward_iap" (15000 when it is not a number).
  static int BundleGoldReward();
  // Bundle 1 bought: `gold` coins (with the resource event), then RestoreBundle().
  static void GrantBundle1(int gold);
  // Bundle 1 owned: every skin, ads off, the bought-bundle flag. No coins.
  static void RestoreBundle();
  // Bundle 2: ads off and 30 skip-ad tickets.
  static void GrantBundle2();
  // Bundle 3: ads off, 60 skip-ad tickets and doubled level rewards from the next start.
  static void GrantBundle3();
  // Unlock-all: every challenge level unlocked, "ON_BUY_BUNDLE_UNLOCK_ALL_LEVEL".
  static void RestoreUnlockAll();
  // The grant of any product by id; unknown ids grant nothing.
  static void Grant(const std::string& productId);
};
