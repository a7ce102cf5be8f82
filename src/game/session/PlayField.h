#pragma once
// The part of the screen no HUD element covers: between the top band (the top bar and the corner
// buttons under it) and the bottom band (the bottom buttons). The bands are read from the
// gameplay screen's own layout, the HUD objects its session, fast-forward and GUI controllers
// hold, so moving a button moves the band. Used by the level validator and the level layout.
#include <string>

#include "platform/engine/Math.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

class PlayField {
 public:
  // Reserved bands as fractions of the screen height, measured from the top and bottom edges.
  struct Bands {
    float top = 0;
    float bottom = 0;
  };

  // Bands of a loaded gameplay screen; a HUD element whose centre lies in the upper half of the
  // canvas widens the top band to its lower edge, one in the lower half the bottom band to its
  // upper edge. `margin` (canvas units) is kept clear beside every element.
  static Bands FromHud(const engine::Scene& gui, float margin = 12);

  // The play field in world units for an orthographic camera centred at `center`.
  static engine::Rect WorldRect(engine::Vec2 center, float orthographicSize, float aspect, Bands bands);
  static engine::Rect WorldRect(const engine::Camera& camera, Bands bands);

  // True when `inner` lies fully inside `outer`.
  static bool Contains(const engine::Rect& outer, const engine::Rect& inner);
  // The part of `a` inside `b`; empty (zero size) when they do not meet.
  static engine::Rect Intersection(const engine::Rect& a, const engine::Rect& b);
};
