/*
 * Feeds an open line strip to a ShapeList, each point moved by the offset, and puts the points
 * into the shape key.
 */
#include "platform/physics/EdgeCollider2D.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/ShapeList.h"

namespace engine {

static const bool kRegistered = ComponentType<EdgeCollider2D>("EdgeCollider2D")
                                    .Base<Collider2D>()
                                    .Field("points", &EdgeCollider2D::points)
                                    .Register();

void EdgeCollider2D::BuildShapes(ShapeList& out) const {
  std::vector<Vec2> shifted;
  shifted.reserve(points.size());
  for (Vec2 p : points) shifted.push_back(p + offset);
  out.AddSegments(shifted);
}

// Overridden because the number of points varies, while a ShapeFields function has room for only
// four floats.
void EdgeCollider2D::AppendShapeKey(std::vector<float>& key) const {
  for (Vec2 p : points) key.insert(key.end(), {p.x, p.y});
}

}  // namespace engine
