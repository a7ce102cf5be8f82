/*
 * Converts the pointer to world units for the level and tells whether the UI lies under it, so
 * that a press on a button can be kept from the mechanisms.
 */
#include "session/InputController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

namespace {
const bool kRegistered = engine::ComponentType<InputController>("InputController").Register();
}  // namespace

void InputController::OnSingletonAwake() { engine::Input::multiTouchEnabled = false; }

engine::Vec3 InputController::GetMousePosition() {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return {};
  engine::Vec3 p = camera->ScreenToWorldPoint(engine::Input::MousePosition());
  // The unprojected point carries a depth from the camera; zero puts it on the plane of the 2D
  // level.
  p.z = 0;
  return p;
}

bool InputController::IsMouseOverGUI() {
  engine::EventSystem& events = engine::EventSystem::Current();
  if (!events.RaycastAll(engine::Input::MousePosition()).empty()) return true;
  return events.IsPointerOverGameObject();
}
