/*
 * Turns a list of local points into collision shapes and into the numbers that stand for them in a
 * shape key.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/ShapeList.h"

namespace engine {

static const bool kRegistered = ComponentType<PolygonCollider2D>("PolygonCollider2D")
                                    .Base<Collider2D>()
                                    .Field("points", &PolygonCollider2D::points)
                                    .Register();

// The offset is added in local space, so the list's own map then scales and rotates it along with
// the points.
void PolygonCollider2D::BuildShapes(ShapeList& out) const {
  std::vector<Vec2> shifted;
  shifted.reserve(points.size());
  for (Vec2 p : points) shifted.push_back(p + offset);
  out.AddPolygon(shifted);
}

// Adds x then y per point behind what the key already holds; the default square adds eight floats.
void PolygonCollider2D::AppendShapeKey(std::vector<float>& key) const {
  for (Vec2 p : points) key.insert(key.end(), {p.x, p.y});
}

}  // namespace engine
