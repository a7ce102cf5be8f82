/*
 * Takes a drop from hanging through falling to shrinking, with isActive and isDestroy marking the
 * stages. Active() starts the fall and its clock, and Update() waits for the end of it. Both kinds
 * of contact go to the virtual CheckCollision(), so a derived class changes what a touch does in
 * one place.
 */
#include "hazards/Rosin.h"

#include <cmath>

#include "hazards/HazardEffects.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
const bool kRegistered = engine::ComponentType<Rosin>("Rosin").Register();
}  // namespace

void Rosin::Active() {
  if (!isActive) {
    isActive = true;
    // Only the first release sets the clock, so repeated calls do not put off the settling time.
    startTime = engine::Time::Now();
  }
  if (auto* body = GetComponent<engine::Rigidbody2D>()) body->bodyType = engine::RigidbodyType2D::Dynamic;
}

void Rosin::Update() {
  if (!isActive || isDestroy) return;
  if (HazardEffects::RestedOrFellOut(this, startTime)) SelfDestroy();
}

void Rosin::SelfDestroy() {
  if (isDestroy) return;
  isDestroy = true;
  HazardEffects::ShrinkAndDestroy(gameObject(), kShrinkSeconds);
}

void Rosin::CheckCollision(engine::GameObject* obj) {
  if (!obj) return;
  const std::string& tag = obj->Tag();
  if (tag == "player") {
    HazardEffects::KillPlayer(obj);
  } else if (tag == "bug") {
    HazardEffects::KillBug(obj);
  } else if (tag == "bomb") {
    HazardEffects::ExplodeBomb(obj);
    // A bomb uses up the drop, whereas after the character or a bug it stays in play.
    engine::Destroy(gameObject());
  }
}

void Rosin::OnCollisionEnter2D(const engine::Collision2D& collision) { CheckCollision(collision.gameObject); }

void Rosin::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other) CheckCollision(other->gameObject());
}
