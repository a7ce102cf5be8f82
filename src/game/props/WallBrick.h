#pragma once
// Authoring aid for a wall block: after its size is edited, OnValidate() sizes the wall and its
// border shapes and lays the edge colliders along the block's sides. It does nothing in play.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class BoxCollider2D;
class ShapeRenderer;
}  // namespace engine

class WallBrick : public engine::Component {
 public:
  float scaleX = 1;  // world units
  float scaleY = 1;
  engine::Ref<engine::ShapeRenderer> wall;
  engine::Ref<engine::ShapeRenderer> border;
  std::vector<engine::Ref<engine::BoxCollider2D>> horizonCollider;
  std::vector<engine::Ref<engine::BoxCollider2D>> verticalCollider;

  // Applies scaleX/scaleY to the shapes and colliders; run by editing tools after a change.
  void OnValidate();
};
