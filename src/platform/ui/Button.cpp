/*
 * Pointer clicks and calls from code share one path, so an inactive or non-interactable button
 * raises nothing whichever way it is pressed.
 */
#include "platform/ui/Button.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"

namespace engine {

void Button::OnUIPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  Engine::Guard("button click", [&] { onClick.Invoke(); });
}

static const bool kRegistered = ComponentType<Button>("Button").Base<Selectable>().Register();

}  // namespace engine
