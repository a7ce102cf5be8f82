#pragma once
// Clips the drawing and pointer hits of its children to its rect (axis-aligned in canvas
// units). Scroll views use it on their viewport.
#include "platform/engine/Component.h"

namespace engine {

class RectMask2D : public Component {};

}  // namespace engine
