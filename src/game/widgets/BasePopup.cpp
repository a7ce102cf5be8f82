/*
 * Turns a popup's game object on and off.
 */
#include "widgets/BasePopup.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace {
const bool kRegistered = engine::ComponentType<BasePopup>("BasePopup").Register();
}  // namespace

void BasePopup::Show() { gameObject()->SetActive(true); }

void BasePopup::Hide() {
  // Hiding does nothing once the object is gone or waiting for destruction.
  if (!gameObject() || gameObject()->IsDestroyPending()) return;
  gameObject()->SetActive(false);
}

bool BasePopup::IsShowing() const { return gameObject() && gameObject()->ActiveInHierarchy(); }

bool BasePopup::OnBack() {
  // Hide() is virtual, so a derived popup's own closing steps run here too.
  Hide();
  return true;
}
