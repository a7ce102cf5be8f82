/*
 * Turns the box's fields into one rounded box for a ShapeList, and gives Collider2D a function
 * that writes the same fields as plain floats, so that a changed size or edgeRadius shows up in
 * the shape key.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/ShapeList.h"

namespace engine {

static const bool kRegistered = ComponentType<BoxCollider2D>("BoxCollider2D")
                                    .Base<Collider2D>()
                                    .Field("size", &BoxCollider2D::size)
                                    .Field("edgeRadius", &BoxCollider2D::edgeRadius)
                                    .Register();

BoxCollider2D::BoxCollider2D()
    : Collider2D([](const Collider2D& self, float* out) {
        const auto& c = static_cast<const BoxCollider2D&>(self);
        out[0] = c.size.x, out[1] = c.size.y, out[2] = c.edgeRadius;
        // Must equal the number of floats written above, and stay within kShapeFields.
        return 3;
      }) {}

void BoxCollider2D::BuildShapes(ShapeList& out) const { out.AddBox(offset, size, edgeRadius); }

}  // namespace engine
