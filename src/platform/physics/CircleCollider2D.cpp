/*
 * Hands one circle at the offset to a ShapeList, and gives Collider2D a function that writes the
 * radius for the shape key.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/ShapeList.h"

namespace engine {

static const bool kRegistered = ComponentType<CircleCollider2D>("CircleCollider2D")
                                    .Base<Collider2D>()
                                    .Field("radius", &CircleCollider2D::radius)
                                    .Register();

CircleCollider2D::CircleCollider2D()
    : Collider2D([](const Collider2D& self, float* out) {
        // The downcast holds because only this class's constructor passes the function.
        const auto& c = static_cast<const CircleCollider2D&>(self);
        out[0] = c.radius;
        return 1;
      }) {}

void CircleCollider2D::BuildShapes(ShapeList& out) const { out.AddCircle(offset, radius); }

}  // namespace engine
