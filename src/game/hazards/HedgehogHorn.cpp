#include "hazards/HedgehogHorn.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
const bool kRegistered = engine::ComponentType<HedgehogHorn>("HedgehogHorn").Base<Rosin>().Register();
}  // namespace

void HedgehogHorn::Awake() {
  if (auto* c = GetComponent<engine::Collider2D>()) c->isTrigger = true;
}

void HedgehogHorn::Active() {
  auto* body = GetComponent<engine::Rigidbody2D>();
  if (!body) body = gameObject()->AddComponent<engine::Rigidbody2D>();
  if (!isActive) {
    isActive = true;
    startTime = engine::Time::Now();
    body->bodyType = engine::RigidbodyType2D::Dynamic;
    if (auto* c = GetComponent<engine::Collider2D>()) c->isTrigger = false;
    transform()->SetParent(nullptr, true);
    body->velocity = transform()->Up() * kShotSpeed;
  }
  body->bodyType = engine::RigidbodyType2D::Dynamic;
}
