#pragma once
// Broad-phase point query for tools that probe many points (the autoplay driver): every collider
// in the world whose shape contains a point, whatever its layer or trigger flag, found through
// Box2D's tree instead of a scan over all colliders.
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class Collider2D;

// Appends to `out` (cleared first) each collider containing `point` by Collider2D::OverlapPoint,
// once, in no particular order.
void CollidersContaining(Vec2 point, std::vector<Collider2D*>& out);

}  // namespace engine
