/*
 * Moves a bar along its own axis as the pointer is dragged and keeps it between two stops. Start
 * turns the stops into a centre and a radius; Drag then works out a point on the axis, places the
 * bar there and lets CheckLock put it back if the move is not allowed. Running into an object
 * tagged "bar" locks one side, chosen by the move direction that CheckLock stored last.
 */
#include "mechanisms/SlideBar.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Haptics.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collision2D.h"
#include "session/GameController.h"
#include "session/InputController.h"
#include "widgets/BlinkHelper.h"

namespace {

const bool kRegistered = engine::ComponentType<SlideBar>("SlideBar")
                             .Base<BaseControl>()
                             .Field("speed", &SlideBar::speed)
                             .Field("leftLock", &SlideBar::leftLock)
                             .Field("rightLock", &SlideBar::rightLock)
                             .Register();

// A missing stop reads as the world origin, so Start checks that both exist before it derives the
// travel from them.
engine::Vec2 StopPosition(const engine::Ref<engine::GameObject>& stop) {
  const engine::GameObject* g = stop.Get();
  return g ? g->transform()->Position().xy() : engine::Vec2{};
}

}  // namespace

float SlideBar::DistanceToLeftLock() const {
  return engine::Vec2::Distance(transform()->Position().xy(), StopPosition(leftLock));
}

float SlideBar::DistanceToRightLock() const {
  return engine::Vec2::Distance(transform()->Position().xy(), StopPosition(rightLock));
}

engine::Vec2 SlideBar::Right() const { return transform()->Right(); }

void SlideBar::Start() {
  // Stops placed inside the bar would travel with it; they mark fixed points of the level.
  for (const auto& stop : {leftLock, rightLock}) {
    engine::GameObject* g = stop.Get();
    if (g && g->transform()->IsChildOf(transform())) g->transform()->SetParent(transform()->Parent(), true);
  }
  if (!leftLock.Get() || !rightLock.Get()) {
    engine::Log::Warning("SlideBar {}: an end stop is missing; the bar cannot move", gameObject()->Name());
    centerPoint = transform()->Position();
    // With a zero radius around its present place, CheckLock in this class puts the bar back after
    // any move.
    distanceFromLockToCenter = 0;
    return;
  }
  const engine::Vec2 left = StopPosition(leftLock), right = StopPosition(rightLock);
  // Stops at x = -2 and x = 4 give a centre of 1 and a radius of 3.
  centerPoint = engine::Vec3{(left + right) * 0.5f, 0};
  distanceFromLockToCenter = engine::Vec2::Distance(left, right) * 0.5f;
}

void SlideBar::Tick() {
  // Clearing the flag makes the next drag begin with the first-frame branch of Drag.
  if (engine::Input::GetMouseButtonUp()) isMouseDown = false;
}

void SlideBar::OnPointerDown() {
  const GameController* game = GameController::Find();
  pressAccepted_ = !IsMouseOverUI() && !(game && game->isOver);
}

void SlideBar::OnPointerDrag() {
  if (pressAccepted_) Drag();
}

void SlideBar::OnPointerUp() {
  if (!pressAccepted_) return;
  pressAccepted_ = false;
  OnUse();
}

engine::Vec3 SlideBar::TargetPosition(engine::Vec3 from, engine::Vec3 to) const {
  const engine::Vec3 o = transform()->Position();
  const engine::Vec2 r = Right();
  // At speed 10 and a frame of 0.02 s, g is 0.2, so a pointer move of 1 unit counts as 0.2.
  const float g = speed * engine::Time::DeltaTime();
  const float dx = to.x - from.x, dy = to.y - from.y;
  engine::Vec2 next;
  // The slanted case divides by both axis components, so a bar with either one near zero is
  // handled apart and uses only the pointer movement along its main direction.
  if (std::abs(r.x) < kAxisAligned) {
    next = o.xy() + r * (dy * g);
  } else if (std::abs(r.y) < kAxisAligned) {
    next = o.xy() + r * (dx * g);
  } else {
    // Follow the horizontal movement along the axis line, then the vertical one.
    const float x1 = o.x + dx * g;
    // With axis (0.8, 0.6), g = 0.5 and a pointer move of (2, 1), x1 is 1 right of the bar and y1
    // 0.75 above it; y2 is then 1.25 above, and the matching x is 1.67 to the right, still on the
    // axis.
    const float y1 = o.y + (x1 - o.x) * r.y / r.x;
    const float y2 = y1 + dy * g;
    next = {o.x + (y2 - o.y) * r.x / r.y, y2};
  }
  return {next, 0};
}

void SlideBar::Drag() {
  const engine::Vec3 m = InputController::GetMousePosition();
  const engine::Vec3 p = lastMousePos;
  // Stored before the early return below: the first drag frame only records the pointer, otherwise
  // the bar would jump by the distance from where the last drag ended.
  lastMousePos = m;
  if (!isMouseDown) {
    isMouseDown = true;
    engine::Haptics::Pulse();
    return;
  }
  // Must be read before the move, since CheckLock needs the old place to return to.
  const engine::Vec3 o = transform()->Position();
  SetNewPosition(TargetPosition(p, m));
  CheckLock(o);
}

void SlideBar::SetNewPosition(engine::Vec3 position) { transform()->SetPosition(position); }

bool SlideBar::CheckLock(engine::Vec3 origin) {
  bool outOfRange = false;
  if (engine::Vec2::Distance(transform()->Position().xy(), centerPoint.xy()) > distanceFromLockToCenter) {
    transform()->SetPosition(origin);
    outOfRange = true;
  }
  const engine::Vec2 delta = transform()->Position().xy() - origin.xy();
  // After the undo above this is zero, which matches neither locked direction, so the stored
  // direction becomes zero and the result stays true.
  const engine::Vec2 d = delta.Length() < kNoMove ? engine::Vec2{} : delta.Normalized();
  const engine::Vec2 r = Right();
  // For unit vectors, d + r is near zero only when the bar moved left, and d - r only when it
  // moved right; moving away from a locked side stays possible.
  if ((isLeftLock && (d + r).SqrLength() < kSameDirection) ||
      (isRightLock && (d - r).SqrLength() < kSameDirection)) {
    transform()->SetPosition(origin);
    return true;
  }
  lastMoveDirection = d;
  return outOfRange;
}

void SlideBar::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject;
  if (!other || !other->CompareTag("bar")) return;
  // Each bar is recorded once, so the single erase in OnCollisionExit2D removes it completely.
  const bool known =
      std::any_of(collisionBars.begin(), collisionBars.end(),
                  [other](const engine::Ref<engine::GameObject>& b) { return b.Get() == other; });
  if (!known) collisionBars.emplace_back(other);
  if ((lastMoveDirection - Right()).SqrLength() < kSameDirection)
    isRightLock = true;
  else
    isLeftLock = true;
  if (BlinkHelper* blink = other->GetComponentInParent<BlinkHelper>(true)) blink->Blink();
}

void SlideBar::OnCollisionExit2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject;
  // Without the null test, a null collision object would match a stored reference that has itself
  // become null.
  auto it =
      std::find_if(collisionBars.begin(), collisionBars.end(),
                   [other](const engine::Ref<engine::GameObject>& b) { return other && b.Get() == other; });
  // Contacts that were not recorded, such as objects without the "bar" tag, must leave the locks
  // alone.
  if (it == collisionBars.end()) return;
  collisionBars.erase(it);
  isLeftLock = isRightLock = false;
}
