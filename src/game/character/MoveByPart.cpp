/*
 * Steers a Rigidbody2D by rewriting its velocity on the physics step. FixedUpdate asks IsReached,
 * then either advances currentPointIndex through MoveToNextPoint or aims again at the same
 * destination. The index wraps, so the round has no end.
 */
#include "character/MoveByPart.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
const bool kRegistered = engine::ComponentType<MoveByPart>("MoveByPart")
                             .Field("speed", &MoveByPart::speed)
                             .Field("distanceThreshold", &MoveByPart::distanceThreshold)
                             .Field("rigidbody2D", &MoveByPart::rigidbody2D)
                             .Field("destinations", &MoveByPart::destinations)
                             .Field("isPause", &MoveByPart::isPause)
                             .Field("currentPointIndex", &MoveByPart::currentPointIndex)
                             .Register();
}  // namespace

engine::Vec2 MoveByPart::CurrentPoint() const {
  if (currentPointIndex < 0 || currentPointIndex >= static_cast<int>(destinations.size())) return {};
  engine::GameObject* point = destinations[currentPointIndex].Get();
  if (!point) return {};
  const engine::Vec3 p = point->transform()->Position();
  return {p.x, p.y};
}

bool MoveByPart::IsReached() const {
  engine::Rigidbody2D* body = rigidbody2D.Get();
  if (!body || destinations.empty()) return false;
  return engine::Vec2::Distance(body->Position(), CurrentPoint()) < distanceThreshold;
}

// The index moves on before the first aim: from index 0 with three destinations the body visits 1,
// 2, then 0. A single destination stays current, as (0 + 1) % 1 is 0.
void MoveByPart::Start() { MoveToNextPoint(); }

void MoveByPart::Pause() {
  // FixedUpdate returns early while paused, so the last velocity would otherwise keep carrying the
  // body.
  if (engine::Rigidbody2D* body = rigidbody2D.Get()) body->velocity = {};
  isPause = true;
}

void MoveByPart::MoveToNextPoint() {
  if (destinations.empty()) return;
  currentPointIndex = (currentPointIndex + 1) % static_cast<int>(destinations.size());
  AimAtCurrentPoint();
}

void MoveByPart::AimAtCurrentPoint() {
  engine::Rigidbody2D* body = rigidbody2D.Get();
  if (!body) return;
  // Normalizing keeps the speed the same at any distance, and aiming again on each step follows a
  // destination that itself moves.
  body->velocity = (CurrentPoint() - body->Position()).Normalized() * speed;
}

void MoveByPart::FixedUpdate() {
  if (isPause || destinations.empty()) return;
  if (IsReached())
    MoveToNextPoint();
  else
    AimAtCurrentPoint();
}
