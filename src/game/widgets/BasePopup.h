#pragma once
// Base of the game's popups: Show() puts the popup's object on screen and Hide() takes it off
// (when it still exists). Win, lose, notice and the shop popups derive and extend both.
#include "platform/engine/Component.h"

class BasePopup : public engine::Component {
 public:
  virtual void Show();
  virtual void Hide();
  // The popup's object is active in the hierarchy (a popup that shows and hides a part of itself
  // answers for that part).
  virtual bool IsShowing() const;
  // The back key (Escape) while this popup is the top one: hides it by default. A popup whose
  // screen must not be skipped answers the way its own way out does, or ignores the key.
  virtual bool OnBack();
};
