#pragma once
// The skin-progress popup the win screen runs after the coins: it advances the progress towards
// the next special skin and hands over to the unlock offer at 100%. The progress route needs the
// skin catalogue's next-special-skin lookup; until that exists there is no skin to progress, so
// CheckAndShow shows nothing and runs its continuation at once.
#include <functional>
#include <string>

#include "widgets/BasePopup.h"

class PopupAddProgressSkin : public BasePopup {
 public:
  // Runs `callback` when there is nothing to show (always, for now).
  void CheckAndShow(std::function<void()> callback);
  void ShowTest() { CheckAndShow(nullptr); }

 private:
  std::string nextUnlockSkin;
};
