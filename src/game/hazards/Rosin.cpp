#include "hazards/Rosin.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
const bool kRegistered = engine::ComponentType<Rosin>("Rosin").Register();
}  // namespace

void Rosin::Active() {
  if (!isActive) {
    isActive = true;
    startTime = engine::Time::Now();
  }
  if (auto* body = GetComponent<engine::Rigidbody2D>()) body->bodyType = engine::RigidbodyType2D::Dynamic;
}
