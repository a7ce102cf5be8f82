#pragma once
// What the purchase flows need from the screens, which live above this folder: the shared
// notice, the remove-ads question, and the grants of the offer screens. The screens folder fills
// these in when it is linked; empty hooks (tests of this folder alone) leave the flows to log.
#include <functional>
#include <string>

struct PurchaseScreens {
  // The shared notice with the text, with or without its close button.
  std::function<void(const std::string& text, bool closeButton)> showNotice;
  // The remove-ads question with its text.
  std::function<void(const std::string& text)> askBuyNoAds;
  // The grants of an owned product found again (restore, start): bundle 1 and unlock-all.
  std::function<void()> restoreBundle;
  std::function<void()> restoreUnlockAll;
  // The whole grant of a paid purchase that no screen is waiting for (delivered again after a
  // restart, or finishing after another request took its place).
  std::function<void(const std::string& productId)> grantPurchase;

  static PurchaseScreens& Hooks() {
    static PurchaseScreens hooks;
    return hooks;
  }
};
