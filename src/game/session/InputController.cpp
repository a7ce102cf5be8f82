#include "session/InputController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

engine::Ref<InputController> InputController::instance_;

namespace {
const bool kRegistered = engine::ComponentType<InputController>("InputController").Register();
}  // namespace

InputController* InputController::Instance() { return instance_.Get(); }

void InputController::Awake() {
  if (InputController* current = instance_.Get(); current && current != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
  engine::Input::multiTouchEnabled = false;
}

void InputController::OnDestroy() {
  if (instance_.Get() == this) instance_.Reset();
}

engine::Vec3 InputController::GetMousePosition() {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return {};
  engine::Vec3 p = camera->ScreenToWorldPoint(engine::Input::MousePosition());
  p.z = 0;
  return p;
}

bool InputController::IsMouseOverGUI() {
  engine::EventSystem& events = engine::EventSystem::Current();
  if (!events.RaycastAll(engine::Input::MousePosition()).empty()) return true;
  return events.IsPointerOverGameObject();
}
