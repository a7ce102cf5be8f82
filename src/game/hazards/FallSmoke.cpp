/*
 * Starts a dust effect from a trigger contact, after testing the tag of what came in and, for a
 * bug, its vertical speed.
 */
#include "hazards/FallSmoke.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"

namespace {
const bool kRegistered =
    engine::ComponentType<FallSmoke>("FallSmoke").Field("smokePs", &FallSmoke::smokePs).Register();
}  // namespace

void FallSmoke::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other) return;
  engine::GameObject* go = other->gameObject();
  bool puff = go->CompareTag("player");
  if (!puff && go->CompareTag("bug")) {
    const engine::Rigidbody2D* body = other->attachedRigidbody();
    // Downward is negative y: a bug at -1.5 raises dust, one at exactly -1 or without an attached
    // body does not.
    puff = body && body->velocity.y < -1.f;
  }
  if (!puff) return;
  if (engine::ParticleSystem* smoke = smokePs.Get()) {
    smoke->gameObject()->SetActive(true);
    smoke->Play();
  }
}
