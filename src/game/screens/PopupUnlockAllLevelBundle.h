#pragma once
// The offer of the bundle that unlocks every challenge level, on the top canvas. Until the store
// offers exist it only shows and hides its popup; the lose screen opens it after a losing streak.
#include "widgets/BasePopup.h"

class PopupUnlockAllLevelBundle : public BasePopup {
 public:
  // The one the top canvas holds, or null.
  static PopupUnlockAllLevelBundle* Instance();
};
