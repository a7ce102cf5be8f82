/*
 * Ends a mushroom in one of two ways: the character's touch, which gives the player its effect, or
 * Explode(), which plays a particle effect instead. Solid and trigger contacts both lead to
 * Touch().
 */
#include "hazards/Mushroom.h"

#include "character/Player.h"
#include "hazards/HazardEffects.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/ParticleSystem.h"

namespace {
const bool kRegistered =
    engine::ComponentType<Mushroom>("Mushroom").Field("explodePs", &Mushroom::explodePs).Register();
}  // namespace

void Mushroom::Touch(engine::GameObject* other) {
  // One touch can be reported more than once before the object is really removed; the pending test
  // lets only the first count.
  if (!other || !other->CompareTag("player") || gameObject()->IsDestroyPending()) return;
  Player* player = other->GetComponentInParent<Player>();
  if (!player) return;
  player->ActiveInvisible();
  engine::Destroy(gameObject());
}

void Mushroom::OnCollisionEnter2D(const engine::Collision2D& collision) { Touch(collision.gameObject); }

void Mushroom::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other) Touch(other->gameObject());
}

void Mushroom::Explode() {
  engine::ParticleSystem* effect = explodePs.Get();
  if (!effect) return;
  // The effect is detached before the mushroom is destroyed, or it would vanish with it.
  HazardEffects::PlayDetached(effect, 2.f);
  engine::Destroy(gameObject());
}
