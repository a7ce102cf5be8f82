#pragma once
// Lines up the active children of a rect horizontally or vertically with padding, spacing and a
// child alignment, every frame after Update and at once on request (LayoutRebuilder). Children
// keep their own sizes.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class RectTransform;

enum class LayoutAxis { Horizontal = 0, Vertical = 1 };

class LayoutGroup : public Component {
 public:
  LayoutAxis axis = LayoutAxis::Horizontal;
  float spacing = 0;
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  float childAlignment = 0.5f;  // across the axis: 0 start (left/top), 0.5 centre, 1 end
  bool centerContent = true;    // along the axis: centre the row in the rect

  void LateUpdate() override { Rebuild(); }
  void Rebuild();
};

// Rebuilds the layout groups of a rect and its children now.
class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
};

}  // namespace engine
