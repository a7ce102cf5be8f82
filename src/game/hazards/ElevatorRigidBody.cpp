/*
 * Moves a lift between two points by setting its body's velocity on each physics step. FixedUpdate
 * chooses the direction from isMoveToEnd and checks for arrival; Delay then holds the lift until a
 * tween clears isDelaying. startVelocity has to point from startPoint towards endPoint, since
 * arrival is judged by distance alone.
 */
#include "hazards/ElevatorRigidBody.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"

namespace {
const bool kRegistered = engine::ComponentType<ElevatorRigidBody>("ElevatorRigidBody")
                             .Field("endPoint", &ElevatorRigidBody::endPoint)
                             .Field("startPoint", &ElevatorRigidBody::startPoint)
                             .Field("isMoveToEnd", &ElevatorRigidBody::isMoveToEnd)
                             .Field("startVelocity", &ElevatorRigidBody::startVelocity)
                             .Field("delayTime", &ElevatorRigidBody::delayTime)
                             .Register();
}  // namespace

void ElevatorRigidBody::Start() {
  // Holds only until the first FixedUpdate, which sets the velocity again and reverses it if
  // isMoveToEnd is false.
  if (auto* body = GetComponent<engine::Rigidbody2D>()) body->velocity = startVelocity;
  // The end points stay where they were placed while the lift moves.
  for (const auto& point : {endPoint, startPoint})
    if (engine::GameObject* p = point.Get()) p->transform()->SetParent(nullptr, true);
}

void ElevatorRigidBody::FixedUpdate() {
  auto* body = GetComponent<engine::Rigidbody2D>();
  if (!body) return;
  if (isDelaying) {
    // Cleared on every step of the wait, so a push from another body does not set the lift
    // drifting.
    body->velocity = {};
    return;
  }
  // Rewritten each step, so a collision cannot slow the lift for long. With startVelocity (0, 2)
  // it returns at (0, -2).
  body->velocity = isMoveToEnd ? startVelocity : -startVelocity;
  engine::GameObject* target = (isMoveToEnd ? endPoint : startPoint).Get();
  // Without a target there is nothing to arrive at, and the lift keeps its direction.
  if (!target) return;
  if (engine::Vec2::Distance(body->Position(), target->transform()->Position().xy()) < kArriveDistance) {
    // Flipped before the wait: the lift still stands at this point afterwards and would otherwise
    // arrive here again at once.
    isMoveToEnd = !isMoveToEnd;
    Delay();
  }
}

void ElevatorRigidBody::Delay() {
  isDelaying = true;
  if (auto* body = GetComponent<engine::Rigidbody2D>()) body->velocity = {};
  engine::Ref<ElevatorRigidBody> self(this);
  // Tied to the lift's object and counted in real time, unlike the physics steps that move the
  // lift.
  engine::Tweens::DelayedCall(
      delayTime,
      [self] {
        if (ElevatorRigidBody* lift = self.Get()) lift->isDelaying = false;
      },
      gameObject())
      .SetUpdate(true);
}
