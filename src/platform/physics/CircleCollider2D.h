#pragma once
// Circle around the offset; its radius follows the largest axis of the object's scale. Stones,
// balls and round sensors.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;  // local units

  CircleCollider2D();
  void BuildShapes(ShapeList& out) const override;
};

}  // namespace engine
