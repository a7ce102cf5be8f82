#pragma once
// Base of the game's popups: Show() puts the popup's object on screen and Hide() takes it off
// (when it still exists). Win, lose, notice and the shop popups derive and extend both.
#include "platform/engine/Component.h"

class BasePopup : public engine::Component {
 public:
  virtual void Show();
  virtual void Hide();
  // The popup's object is active in the hierarchy.
  bool IsShowing() const;
};
