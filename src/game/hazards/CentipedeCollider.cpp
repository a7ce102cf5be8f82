/*
 * Turns contacts of one centipede part into a kill or into the centipede's death. Trigger and
 * solid contacts both end in OnContact, which decides by tag.
 */
#include "hazards/CentipedeCollider.h"

#include "framework/SceneObjectSearch.h"
#include "hazards/CentipedeHead.h"
#include "hazards/HazardEffects.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"

namespace {
const bool kRegistered = engine::ComponentType<CentipedeCollider>("CentipedeCollider").Register();
}  // namespace

void CentipedeCollider::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other) OnContact(other->gameObject());
}

void CentipedeCollider::OnCollisionEnter2D(const engine::Collision2D& collision) {
  OnContact(collision.gameObject);
}

void CentipedeCollider::OnContact(engine::GameObject* other) {
  if (!other) return;
  if (other->CompareTag("player")) {
    // The hook runs before the kill, so an override still sees the character as it was when
    // caught.
    OnAttackMC(other);
    HazardEffects::KillPlayer(other);
  } else if (other->CompareTag("chainsaw")) {
    OnDie();
  }
}

void CentipedeCollider::OnDie() {
  if (isDie) return;
  // This flag covers only this part. When a saw touches several parts, the head's own isDie stops
  // the repeated reports.
  isDie = true;
  // The head of this scene's centipede (a level holds one).
  for (CentipedeHead* head : SceneObjectSearch::FindObjectsOfType<CentipedeHead>())
    if (head->gameObject()->GetScene() == gameObject()->GetScene()) {
      head->OnDie();
      return;
    }
}
