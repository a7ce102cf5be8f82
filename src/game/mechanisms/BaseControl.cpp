/*
 * Tells the rest of the game that a control was used, and detects presses that land on the
 * interface.
 */
#include "mechanisms/BaseControl.h"

#include "framework/EventSystemServiceStatic.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace {

const bool kRegistered =
    engine::ComponentType<BaseControl>("BaseControl").Field("hint", &BaseControl::hint).Register();

}  // namespace

// Called once a use counts: by Bar after its path check, by HeadRotateBar after CheckStick accepts
// the drop.
void BaseControl::OnUse() {
  EventSystemServiceStatic::DispatchAll(ON_ACTIVE_LEVEL);
  EventSystemServiceStatic::DispatchAll(ON_USE_CONTROL);
  onUse.Invoke(this);
}

void BaseControl::ShowHint(bool isShow) {
  if (engine::GameObject* marker = hint.Get()) marker->SetActive(isShow);
}

bool BaseControl::IsMouseOverUI() {
  engine::EventSystem& ui = engine::EventSystem::Current();
  // Either answer alone is enough to reject the press.
  return ui.IsPointerOverGameObject() || !ui.RaycastAll(engine::Input::MousePosition()).empty();
}
