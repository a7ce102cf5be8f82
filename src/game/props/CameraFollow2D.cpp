/*
 * Measures the gap to the target once in Start(), then eases this object's height towards the
 * target's height plus that gap in every Update() until stopped or left without a target.
 */
#include "props/CameraFollow2D.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {
const bool kRegistered = engine::ComponentType<CameraFollow2D>("CameraFollow2D")
                             .Field("target", &CameraFollow2D::target)
                             .Field("smoothTime", &CameraFollow2D::smoothTime)
                             .Field("stopped", &CameraFollow2D::stopped)
                             .Register();
}  // namespace

void CameraFollow2D::Start() {
  if (engine::GameObject* t = target.Get()) offset = transform()->Position() - t->transform()->Position();
}

void CameraFollow2D::Update() {
  engine::GameObject* t = target.Get();
  if (stopped || !t) return;
  const engine::Vec3 goal = t->transform()->Position() + offset;
  engine::Vec3 p = transform()->Position();
  // SmoothDamp also updates velocity.y, which must survive between frames; starting from zero each
  // time would lose the built-up speed.
  p.y = engine::math::SmoothDamp(p.y, goal.y, velocity.y, smoothTime, engine::Time::DeltaTime());
  transform()->SetPosition(p);
}
