/*
 * Reaches the hit object through its collider, giving null for a miss.
 */
#include "platform/physics/RaycastHit2D.h"

#include "platform/physics/Collider2D.h"

namespace engine {

GameObject* RaycastHit2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }

}  // namespace engine
