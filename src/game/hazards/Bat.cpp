/*
 * Plays the bat's animations and leaves its travel to the path mover, which is paused when the
 * player is caught.
 */
#include "hazards/Bat.h"

#include "character/MoveByPart.h"
#include "hazards/CreatureSkeleton.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
const bool kRegistered =
    engine::ComponentType<Bat>("Bat").Base<Bug>().Field("moveByPart", &Bat::moveByPart).Register();
}  // namespace

void Bat::Start() {
  Bug::Start();
  // Comes after Bug::Start(), which asks for "Run" when a velocity is set, so "Fly" is the last
  // request.
  CreatureSkeleton::Play(this, "Fly", true);
  // Its waypoints stay where they were placed while the bat flies.
  if (MoveByPart* mover = moveByPart.Get(); mover && mover->gameObject() != gameObject())
    mover->transform()->SetParent(nullptr, true);
}

void Bat::OnAttackMC(Player*) {
  CreatureSkeleton::Play(this, "Attack", true);
  if (MoveByPart* mover = moveByPart.Get()) mover->Pause();
  if (auto* body = GetComponent<engine::Rigidbody2D>()) {
    body->velocity = {};
    // Gravity and contacts do not move a kinematic body, so with zero velocity the bat stays in
    // place.
    body->bodyType = engine::RigidbodyType2D::Kinematic;
  }
}
