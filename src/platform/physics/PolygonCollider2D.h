#pragma once
// Closed outline of local points (any simple polygon; concave ones are split into triangles).
// Rock and odd-shaped level pieces.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

  void BuildShapes(ShapeList& out) const override;
  void AppendShapeKey(std::vector<float>& key) const override;
};

}  // namespace engine
