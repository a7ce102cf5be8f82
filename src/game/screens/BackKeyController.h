#pragma once
// The back key (Escape, the phone's back button): closes the top popup; else, on the gameplay
// screen, leaves the level for the home screen through the interstitial gate; else asks before
// quitting. One on each scene's top canvas.
#include "platform/engine/Component.h"

class BasePopup;

class BackKeyController : public engine::Component {
 public:
  static constexpr const char* QUIT_QUESTION = "Do you want to quit the game?";
  static constexpr const char* QUIT_TITLE = "QUIT";

  // What one press of the back key does.
  static void Back();
  // The showing popup drawn over all others (highest canvas order, then latest in the
  // hierarchy), or null.
  static BasePopup* TopPopup();

  void Update() override;
};
