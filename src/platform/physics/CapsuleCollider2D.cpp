/*
 * Builds a capsule from two circles and a box between them, or from a single circle when it is too
 * short for straight sides, and writes its fields as floats for the shape key.
 */
#include "platform/physics/CapsuleCollider2D.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/ShapeList.h"

namespace engine {

static const bool kRegistered = ComponentType<CapsuleCollider2D>("CapsuleCollider2D")
                                    .Base<Collider2D>()
                                    .Field("size", &CapsuleCollider2D::size)
                                    .Field("direction", &CapsuleCollider2D::direction)
                                    .Register();

CapsuleCollider2D::CapsuleCollider2D()
    : Collider2D([](const Collider2D& self, float* out) {
        const auto& c = static_cast<const CapsuleCollider2D&>(self);
        out[0] = c.size.x, out[1] = c.size.y, out[2] = static_cast<float>(c.direction);
        return 3;
      }) {}

void CapsuleCollider2D::BuildShapes(ShapeList& out) const {
  bool vertical = direction == CapsuleDirection2D::Vertical;
  float length = vertical ? size.y : size.x, width = vertical ? size.x : size.y;
  // half is the distance from the centre to each end circle's centre. The default upright 0.5 by 1
  // gives r = 0.25 and half = 0.25: circles at y = 0.25 and -0.25 around a 0.5 by 0.5 box.
  float r = width / 2, half = length / 2 - r;
  // A vertical 2 by 1 gives r = 1 and half = -0.5, so it becomes one circle of radius 1.
  if (half <= 0) {
    out.AddCircle(offset, std::max(r, length / 2));
    return;
  }
  Vec2 axis = vertical ? Vec2{0, half} : Vec2{half, 0};
  out.AddCircle(offset + axis, r);
  out.AddCircle(offset - axis, r);
  out.AddBox(offset, vertical ? Vec2{width, 2 * half} : Vec2{2 * half, width});
}

}  // namespace engine
