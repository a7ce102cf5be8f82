#pragma once
// The win screen as the session sees it. The session sits below the screens, so it reaches the
// screen wired into GameController::winPopup through this interface only.
#include <functional>

class WinScreen {
 public:
  // Shows the screen; onClosed(watchedRV) runs when the player leaves it.
  virtual void Show(std::function<void(bool)> onClosed) = 0;

 protected:
  ~WinScreen() = default;
};
