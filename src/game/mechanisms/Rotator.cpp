/*
 * Turns the dial towards the pointer while it is dragged. Update takes the centre on screen and
 * the grip offset when the button goes down; OnPointerDown decides whether the press counts, and
 * the drag and release handlers do nothing unless it did. Each drag frame starts a new short tween
 * to the pointer's angle plus that offset.
 */
#include "mechanisms/Rotator.h"

#include <cmath>

#include "platform/device/Haptics.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "session/GameController.h"

namespace {

const bool kRegistered = engine::ComponentType<Rotator>("Rotator").Base<BaseControl>().Register();

}  // namespace

engine::Camera* Rotator::Cam() {
  if (!myCam.Get()) myCam = engine::Camera::Main();
  return myCam.Get();
}

void Rotator::Start() { Cam(); }

float Rotator::PointerAngle() const {
  const engine::Vec2 d = engine::Input::MousePosition() - screenPos;
  return std::atan2(d.y, d.x) * kDegreesPerRadian;
}

void Rotator::Update() {
  if (engine::Input::GetMouseButtonDown()) {
    // Taken at every press so that a drag keeps the grip it started with.
    if (engine::Camera* cam = Cam()) {
      const engine::Vec3 s = cam->WorldToScreenPoint(transform()->Position());
      screenPos = {s.x, s.y};
    }
    const engine::Vec2 x = transform()->Right();
    // A dial at 30 degrees gripped with the pointer at 100 stores -70; moving the pointer to 120
    // then aims at 50.
    angleOffset = std::atan2(x.y, x.x) * kDegreesPerRadian - PointerAngle();
  }
  if (engine::Input::GetMouseButtonUp()) isMouseDown = false;
}

void Rotator::OnPointerDown() {
  const GameController* game = GameController::Find();
  pressAccepted_ = !IsMouseOverUI() && !(game && game->isOver);
}

void Rotator::OnPointerDrag() {
  if (!pressAccepted_) return;
  if (!isMouseDown) {
    isMouseDown = true;
    engine::Haptics::Pulse();
  }
  // The tween of the last drag frame has to end first, or two would turn the dial at once.
  follow_.Kill();
  follow_ = engine::Tweens::Rotate(transform(), PointerAngle() + angleOffset, kFollowSeconds);
}

void Rotator::OnPointerUp() {
  if (!pressAccepted_) return;
  pressAccepted_ = false;
  OnUse();
}
