/*
 * Chooses the force for a landing body by its object's tag and hands the throw itself to the base
 * spring's Throw.
 */
#include "hazards/Springs2.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
const bool kRegistered = engine::ComponentType<Springs2>("Springs2")
                             .Base<Springs>()
                             .Field("bumbForceByTags", &Springs2::bumbForceByTags)
                             .Register();
}  // namespace

void Springs2::Bump(engine::Rigidbody2D* rb) {
  if (!rb) return;
  engine::Vec2 f = force;
  for (const BumbForceByTag& entry : bumbForceByTags)
    if (rb->gameObject()->CompareTag(entry.tag)) {
      // A matching entry replaces the spring's own force on both axes; the two are not added.
      f = entry.velocity;
      break;
    }
  Throw(rb, f);
}
