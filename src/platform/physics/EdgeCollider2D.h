#pragma once
// Open line strip through local points; two-sided and enclosing no area, so it only blocks
// and never contains a point. Floors and slopes.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};

  void BuildShapes(ShapeList& out) const override;
  void AppendShapeKey(std::vector<float>& key) const override;
};

}  // namespace engine
