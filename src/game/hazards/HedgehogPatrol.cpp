/*
 * Walks a hedgehog between two points by setting its body's velocity. Update() watches the
 * distance to one end at a time, chosen by isGoToEnd, and calls Wait() on arrival; Wait() stops
 * the body and schedules the restart in the other direction. While waiting_ is set, the forced
 * velocity is held back so that it cannot cancel the pause.
 */
#include "hazards/HedgehogPatrol.h"

#include "framework/DelayFunctionHelper.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
// Its x axis by rotation alone: mirroring the hedgehog must not turn its walking direction.
engine::Vec2 XAxis(const engine::Transform* t) { return engine::Vec2{1, 0}.Rotated(t->Rotation()); }

const bool kRegistered = engine::ComponentType<HedgehogPatrol>("HedgehogPatrol")
                             .Base<Hedgehog>()
                             .Field("endPosition", &HedgehogPatrol::endPosition)
                             .Field("delay", &HedgehogPatrol::delay)
                             .Field("updateVelocityRealTime", &HedgehogPatrol::updateVelocityRealTime)
                             .Register();
}  // namespace

void HedgehogPatrol::Awake() {
  // Wait() uses this helper without testing for null, so it has to exist before the first turn.
  if (!GetComponent<DelayFunctionHelper>()) gameObject()->AddComponent<DelayFunctionHelper>();
}

void HedgehogPatrol::Start() {
  Hedgehog::Start();
  startPosition = transform()->Position().xy();
  isGoToEnd = true;
  // The first leg runs against the x axis. Unrotated, with the start at x 5 and endPosition at x 1
  // on the same height, it moves at -1 and turns once x is below 1.5.
  lastVelocity = -XAxis(transform());
  // It sets off at once; the forced velocity only keeps it going against pushes.
  if (auto* body = GetComponent<engine::Rigidbody2D>()) body->velocity = lastVelocity;
}

void HedgehogPatrol::Update() {
  auto* body = GetComponent<engine::Rigidbody2D>();
  if (updateVelocityRealTime && body && !waiting_) body->velocity = lastVelocity;
  const engine::Vec2 at = transform()->Position().xy();
  if (isGoToEnd && engine::Vec2::Distance(at, endPosition) < kTurnDistance) {
    // Switching the flag at once makes the other end the one being watched, so standing near this
    // end during the pause does not call Wait() again.
    isGoToEnd = false;
    Wait(XAxis(transform()));
  } else if (!isGoToEnd && engine::Vec2::Distance(at, startPosition) < kTurnDistance) {
    isGoToEnd = true;
    Wait(-XAxis(transform()));
  }
}

void HedgehogPatrol::Wait(engine::Vec2 next) {
  waiting_ = true;
  if (auto* body = GetComponent<engine::Rigidbody2D>()) body->velocity = {};
  // The hedgehog may die during the pause; the callback then finds no object and returns.
  engine::Ref<HedgehogPatrol> self(this);
  GetComponent<DelayFunctionHelper>()->delayFunction(
      [self, next] {
        HedgehogPatrol* h = self.Get();
        if (!h) return;
        h->waiting_ = false;
        if (auto* body = h->GetComponent<engine::Rigidbody2D>()) body->velocity = next;
        h->lastVelocity = next;
        engine::Vec3 s = h->transform()->LocalScale();
        s.x = -s.x;
        h->transform()->SetLocalScale(s);
      },
      delay);
}
