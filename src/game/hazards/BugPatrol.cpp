/*
 * Moves a bug by setting its body's velocity and comparing its position with two ends each frame.
 * Start records where the bug stands as one end; Update spots an arrival and calls Wait, which
 * stops the bug and queues the turn. lastVelocity holds the speed wanted now, so forcing it every
 * frame agrees with the wait.
 */
#include "hazards/BugPatrol.h"

#include "framework/DelayFunctionHelper.h"
#include "hazards/CreatureSkeleton.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
const bool kRegistered = engine::ComponentType<BugPatrol>("BugPatrol")
                             .Base<Bug>()
                             .Field("endPosition", &BugPatrol::endPosition)
                             .Field("delay", &BugPatrol::delay)
                             .Field("updateVelocityRealTime", &BugPatrol::updateVelocityRealTime)
                             .Register();
}  // namespace

void BugPatrol::Awake() {
  // Wait uses the helper without a null check, so it has to exist before the first turn.
  if (!GetComponent<DelayFunctionHelper>()) gameObject()->AddComponent<DelayFunctionHelper>();
}

void BugPatrol::Start() {
  Bug::Start();
  startPosition = transform()->Position().xy();
  CreatureSkeleton::SetScaleX(this, velocity.x > 0 ? -1.f : 1.f);
  isGoToEnd = true;
  lastVelocity = velocity;
}

void BugPatrol::Update() {
  if (isDie) return;
  auto* body = GetComponent<engine::Rigidbody2D>();
  if (updateVelocityRealTime && body) body->velocity = lastVelocity;
  const engine::Vec2 at = transform()->Position().xy();
  if (isGoToEnd && engine::Vec2::Distance(at, endPosition) < kTurnDistance) {
    // Flipped before the wait, so the next frames test the other end instead of starting a second
    // wait here. With velocity (2, 0), a bug 0.3 from the end stops and later leaves at (-2, 0).
    isGoToEnd = false;
    Wait(-velocity);
  } else if (!isGoToEnd && engine::Vec2::Distance(at, startPosition) < kTurnDistance) {
    isGoToEnd = true;
    Wait(velocity);
  }
}

void BugPatrol::Wait(engine::Vec2 next) {
  if (isDie) return;
  // Standing still while waiting, also when the velocity is forced every frame.
  lastVelocity = {};
  if (auto* body = GetComponent<engine::Rigidbody2D>()) body->velocity = {};
  CreatureSkeleton::Play(this, "Idle", true);
  engine::Ref<BugPatrol> self(this);
  GetComponent<DelayFunctionHelper>()->delayFunction(
      [self, next] {
        BugPatrol* bug = self.Get();
        // The bug may have been removed or killed during the wait; a dead one must not be set
        // walking again.
        if (!bug || bug->isDie) return;
        if (auto* body = bug->GetComponent<engine::Rigidbody2D>()) body->velocity = next;
        bug->lastVelocity = next;
        CreatureSkeleton::SetScaleX(bug, -CreatureSkeleton::ScaleX(bug));
        CreatureSkeleton::Play(bug, "Run", true);
      },
      delay);
}
