/*
 * Drives the slide bar through its rigid body, reusing the base class's axis maths, press handling
 * and collision locks. Each drag frame sets a velocity towards the target, and CheckLock then
 * cancels it if that way is closed. Unlike in the base class, CheckLock receives the target,
 * because the bar has not moved yet when it runs.
 */
#include "mechanisms/SlideBarVelocity.h"

#include "platform/device/Haptics.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "session/InputController.h"

namespace {

const bool kRegistered =
    engine::ComponentType<SlideBarVelocity>("SlideBarVelocity").Base<SlideBar>().Register();

}  // namespace

void SlideBarVelocity::Awake() {
  if (engine::Rigidbody2D* own = gameObject()->GetComponent<engine::Rigidbody2D>()) {
    body_ = own;
    return;
  }
  // A bar set up without its body gets one that only moves where the drag sends it.
  engine::Rigidbody2D* rb = gameObject()->AddComponent<engine::Rigidbody2D>();
  rb->gravityScale = 0;
  rb->freezeRotation = true;
  body_ = rb;
}

engine::Rigidbody2D* SlideBarVelocity::Body() {
  if (!body_.Get()) body_ = gameObject()->GetComponent<engine::Rigidbody2D>();
  return body_.Get();
}

void SlideBarVelocity::Stop() {
  if (engine::Rigidbody2D* rb = Body()) rb->velocity = {};
}

void SlideBarVelocity::Tick() {
  // Tested before the base Tick, which clears isMouseDown on the same release; the other way round
  // the bar would keep its velocity.
  if (isMouseDown && engine::Input::GetMouseButtonUp()) Stop();
  SlideBar::Tick();
}

void SlideBarVelocity::Drag() {
  OnUse();
  const engine::Vec3 m = InputController::GetMousePosition();
  const engine::Vec3 p = lastMousePos;
  lastMousePos = m;
  if (!isMouseDown) {
    isMouseDown = true;
    engine::Haptics::Pulse();
    return;
  }
  const engine::Vec3 target = TargetPosition(p, m);
  SetNewPosition(target);
  // Has to follow SetNewPosition: it stops the bar by zeroing the velocity, which a later call
  // would set again.
  CheckLock(target);
}

void SlideBarVelocity::SetNewPosition(engine::Vec3 position) {
  engine::Rigidbody2D* rb = Body();
  if (!rb) return;
  const engine::Vec2 delta = position.xy() - transform()->Position().xy();
  // Distance gives only the direction: at speed 10, targets 0.1 and 2 units away both move the bar
  // at 10.
  rb->velocity = delta.Length() < kNoMove ? engine::Vec2{} : delta.Normalized() * speed;
}

bool SlideBarVelocity::CheckLock(engine::Vec3 target) {
  const engine::Vec2 delta = target.xy() - transform()->Position().xy();
  const engine::Vec2 d = delta.Length() < kNoMove ? engine::Vec2{} : delta.Normalized();
  const engine::Vec2 r = Right();
  bool stop;
  if (engine::Vec2::Distance(target.xy(), centerPoint.xy()) > distanceFromLockToCenter) {
    // Past the end of travel only the way back, away from the nearer stop, is open.
    const engine::Vec2 outward = DistanceToRightLock() > DistanceToLeftLock() ? -r : r;
    // With stops at x = 0 and 10 and the bar at 9.9, a target of 10.5 is past the end; the right
    // stop is nearer, so moving right stops the bar and moving left is let through.
    stop = (d - outward).SqrLength() < kSameDirection;
  } else {
    stop = (isLeftLock && (d + r).SqrLength() < kSameDirection) ||
           (isRightLock && (d - r).SqrLength() < kSameDirection);
  }
  if (stop) {
    Stop();
    return true;
  }
  // The base collision handler reads this to choose the side to lock; a stopped move leaves the
  // earlier direction in place.
  lastMoveDirection = d;
  return false;
}
