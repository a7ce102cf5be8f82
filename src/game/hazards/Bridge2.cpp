/*
 * Collects the bridge's rigid bodies at start and lets them fall when a saw or a big stone touches
 * it. Solid contacts and triggers share one tag check, and the break runs once over the collected
 * list, so a body added after the start is not released.
 */
#include "hazards/Bridge2.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
const bool kRegistered = engine::ComponentType<Bridge2>("Bridge2").Register();
}  // namespace

void Bridge2::Start() {
  // Cleared first so that a repeated start does not list a plank twice.
  parts.clear();
  for (engine::Rigidbody2D* body : GetComponentsInChildren<engine::Rigidbody2D>(true))
    parts.emplace_back(body);
}

void Bridge2::CheckCollision(engine::GameObject* obj) {
  if (obj && (obj->CompareTag("chainsaw") || obj->CompareTag("big stone"))) Break();
}

void Bridge2::OnCollisionEnter2D(const engine::Collision2D& collision) {
  CheckCollision(collision.gameObject);
}

void Bridge2::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other) CheckCollision(other->gameObject());
}

void Bridge2::Break() {
  if (isBreak) return;
  isBreak = true;
  for (const auto& ref : parts)
    if (engine::Rigidbody2D* part = ref.Get()) {
      part->bodyType = engine::RigidbodyType2D::Dynamic;
      // Drawn anew for each plank so they scatter; a draw of 4 and 150 sends one up and slightly
      // to the right.
      const float a = static_cast<float>(engine::Random::Range(-10, 10));
      const float b = static_cast<float>(engine::Random::Range(100, 200));
      part->AddForceAtPosition({a, b}, {0, 0});
    }
  if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
}
