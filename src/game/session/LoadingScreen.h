#pragma once
// What the start-up keeper needs of the loading screen, which lives higher up among the screens:
// run the loading sequence and call back when it ends.
#include <functional>

class LoadingScreen {
 public:
  virtual ~LoadingScreen() = default;
  // Shows the screen with its progress; `done` runs once when loading ends.
  virtual void StartLoading(std::function<void()> done) = 0;
  // The first loading screen among the loaded scenes' components, or null.
  static LoadingScreen* Find();
};
