/*
 * Answers pointer queries from the current engine's InputSystem and converts between screen and
 * world through the main camera. It keeps no pointer state itself, and injected events are passed
 * on to the same system.
 */
#include "platform/input/Input.h"

#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"

namespace engine {
namespace {
InputSystem& Sys() { return Engine::Current().System<InputSystem>(); }
}  // namespace

bool Input::multiTouchEnabled = false;

// Any button other than 0 reads as not pressed.
bool Input::GetMouseButtonDown(int button) { return button == 0 && Sys().down; }
bool Input::GetMouseButton(int button) { return button == 0 && Sys().held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Sys().up; }
Vec2 Input::MousePosition() { return Sys().position; }
int Input::TouchCount() { return Sys().held ? 1 : 0; }

Vec3 Input::PointerWorldPosition() {
  Camera* cam = Camera::Main();
  // The origin returned here looks the same as a pointer really at (0, 0).
  if (!cam) return {};
  Vec3 w = cam->ScreenToWorldPoint(Sys().position);
  w.z = 0;
  return w;
}

void Input::Inject(PointerEvent event) { Sys().Inject(event); }

void Input::InjectTap(Vec2 screen) {
  // The press must be queued ahead of its release.
  Sys().Inject({PointerPhase::Down, screen});
  Sys().Inject({PointerPhase::Up, screen});
}

Vec2 Input::WorldToScreen(Vec2 world) {
  Camera* cam = Camera::Main();
  if (!cam) return {};
  Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
  return {s.x, s.y};
}

}  // namespace engine
