#pragma once
// Capsule that fills size: a box with half-circle ends along direction (the short side is the
// diameter; a capsule no longer than it is wide is a circle). Characters and creatures.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
 public:
  Vec2 size{0.5f, 1};  // local units
  CapsuleDirection2D direction = CapsuleDirection2D::Vertical;

  CapsuleCollider2D();
  void BuildShapes(ShapeList& out) const override;
};

}  // namespace engine
