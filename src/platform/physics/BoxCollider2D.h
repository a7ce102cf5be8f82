#pragma once
// Axis-aligned box in the object's local space (rotated and scaled with it), optionally with
// rounded corners of edgeRadius that grow the box outward. Walls, pins and trigger zones.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};       // local units
  float edgeRadius = 0;  // local units, added around the box

  BoxCollider2D();
  void BuildShapes(ShapeList& out) const override;
};

}  // namespace engine
