/*
 * Turns a dial by the angle the pointer sweeps around it. Each accepted drag frame measures the
 * turn from the last pointer direction to the new one and adds it to pending_; FixedUpdate spends
 * that sum on the body, or on the transform when there is no body.
 */
#include "mechanisms/Rotator2.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Haptics.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "session/GameController.h"
#include "session/InputController.h"

namespace {

const bool kRegistered = engine::ComponentType<Rotator2>("Rotator2").Base<BaseControl>().Register();

}  // namespace

engine::Rigidbody2D* Rotator2::Body() {
  if (!body_.Get()) body_ = gameObject()->GetComponent<engine::Rigidbody2D>();
  return body_.Get();
}

void Rotator2::Start() {
  myCam = engine::Camera::Main();
  Body();
}

engine::Vec2 Rotator2::PointerDirection() const {
  return (InputController::GetMousePosition().xy() - transform()->Position().xy()).Normalized();
}

void Rotator2::Update() {
  if (!engine::Input::GetMouseButtonUp()) return;
  isMouseDown = false;
  angle = 0;
}

void Rotator2::FixedUpdate() {
  if (pending_ == 0) return;
  const float turn = pending_;
  pending_ = 0;
  if (engine::Rigidbody2D* rb = Body())
    rb->MoveRotation(transform()->Rotation() - turn);
  else
    transform()->SetRotation(transform()->Rotation() - turn);
}

void Rotator2::OnPointerDown() {
  const GameController* game = GameController::Find();
  pressAccepted_ = !IsMouseOverUI() && !(game && game->isOver);
  if (pressAccepted_) compareDirection = PointerDirection();
}

void Rotator2::OnPointerDrag() {
  if (!pressAccepted_) return;
  if (!isMouseDown) {
    isMouseDown = true;
    engine::Haptics::Pulse();
  }
  const engine::Vec2 v = PointerDirection();
  const engine::Vec2 c = compareDirection;
  // A pointer exactly on the centre has no direction, so that frame adds no turn.
  if (v.SqrLength() == 0 || c.SqrLength() == 0) {
    angle = 0;
  } else {
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    const float unsignedAngle = std::acos(std::clamp(engine::Vec2::Dot(v, c), -1.f, 1.f)) * engine::kRad2Deg;
    // The cross product gives the sign: from up (0, 1) to right (1, 0) it is 1, so the sweep is
    // +90 and FixedUpdate subtracts it.
    angle = v.x * c.y - v.y * c.x >= 0 ? unsignedAngle : -unsignedAngle;
  }
  compareDirection = v;
  // Added, not assigned: two drag frames of 3 and 4 degrees before one physics step must turn the
  // dial by 7.
  pending_ += angle;
}

void Rotator2::OnPointerUp() {
  if (!pressAccepted_) return;
  pressAccepted_ = false;
  OnUse();
}
