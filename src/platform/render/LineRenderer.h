#pragma once
// A polyline of given width: laser beams, guides, ropes. Points are world positions or local to
// the object; colour runs from startColor to endColor along the points, tinted by `color`.
#include <vector>

#include "platform/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  std::vector<Vec2> points;
  float width = 0.1f;
  bool useWorldSpace = true;
  bool loop = false;
  bool roundCaps = true;
  Color startColor = Color::White();
  Color endColor = Color::White();

  void SetPosition(int index, Vec2 p);
  int PositionCount() const { return static_cast<int>(points.size()); }
  void SetPositionCount(int n) { points.resize(n > 0 ? n : 0); }

  void Draw(Painter& painter) override;
  bool DrawsInWorldSpace() const override { return useWorldSpace; }
  Rect LocalBounds() const override;
};

}  // namespace engine
