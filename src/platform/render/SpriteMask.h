#pragma once
// A rectangular mask: renderers below it in the hierarchy (or that name it) draw only inside
// its rect. Hidden or disabled, it shows nothing of what it masks.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class SpriteMask : public Component {
 public:
  Vec2 size{1, 1};  // local units
  Vec2 offset{};    // centre, local units

  Rect LocalRect() const { return {offset.x - size.x / 2, offset.y - size.y / 2, size.x, size.y}; }
  // World-space axis-aligned bounds of the rect.
  Rect WorldRect() const;
};

}  // namespace engine
