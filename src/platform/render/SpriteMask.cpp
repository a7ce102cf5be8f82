/*
 * Turns the mask's local rectangle into a world-space box through the object's transform, and
 * registers its two fields by name.
 */
#include "platform/render/SpriteMask.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"

namespace engine {

Rect SpriteMask::WorldRect() const {
  Rect r = LocalRect();
  Affine2 m = transform()->LocalToWorld();
  // Under rotation any corner can be the extreme, so all four are transformed: a unit square
  // turned 45 degrees needs a box about 1.41 wide.
  Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
               m.Apply({r.x + r.width, r.y + r.height})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (Vec2 p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

static const bool kRegistered = ComponentType<SpriteMask>("SpriteMask")
                                    .Field("size", &SpriteMask::size)
                                    .Field("offset", &SpriteMask::offset)
                                    .Register();

}  // namespace engine
