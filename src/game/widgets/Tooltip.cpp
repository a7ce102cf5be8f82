/*
 * Deactivates its own object when mouse button 0 is released, wherever the pointer is.
 */
#include "widgets/Tooltip.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/input/Input.h"

namespace {
const bool kRegistered = engine::ComponentType<Tooltip>("Tooltip").Register();
}  // namespace

void Tooltip::Update() {
  if (engine::Input::GetMouseButtonUp(0)) gameObject()->SetActive(false);
}
