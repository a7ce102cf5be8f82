/*
 * Draws a list of points as one stroke, by one of two paths: equal end colours pass the points
 * straight to the painter, while a gradient builds a width and a colour for each point first.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/Painter.h"

namespace engine {

void LineRenderer::SetPosition(int index, Vec2 p) {
  if (index < 0) return;
  // Writing past the end grows the list, and the points skipped over get default values.
  if (index >= PositionCount()) points.resize(index + 1);
  points[index] = p;
}

void LineRenderer::Draw(Painter& p) {
  if (points.size() < 2) return;
  if (startColor == endColor) {
    p.StrokePolyline(points, width, Tint(startColor), loop, roundCaps);
    return;
  }
  std::vector<Vec2> pts = points;
  // The varying stroke takes no loop flag, so the first point is repeated to close the shape; it
  // gets endColor there.
  if (loop) pts.push_back(points.front());
  std::vector<float> widths(pts.size(), width);
  std::vector<Color> colors(pts.size());
  // Colour advances by index, not by distance: four points get 0, 1/3, 2/3 and 1. The size check
  // above keeps the divisor from being zero.
  for (size_t i = 0; i < pts.size(); ++i)
    colors[i] = Tint(Color::Lerp(startColor, endColor, float(i) / float(pts.size() - 1)));
  p.StrokePolylineVarying(pts, widths, colors);
}

Rect LineRenderer::LocalBounds() const {
  if (points.empty()) return {};
  Vec2 lo = points[0], hi = points[0];
  for (Vec2 q : points) {
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
  }
  // Half the width is added on each side: x from 0 to 4 at width 2 gives a rect from -1, 6 wide.
  float h = width / 2;
  return {lo.x - h, lo.y - h, hi.x - lo.x + width, hi.y - lo.y + width};
}

static const bool kRegistered = ComponentType<LineRenderer>("LineRenderer")
                                    .Base<Renderer>()
                                    .Field("points", &LineRenderer::points)
                                    .Field("width", &LineRenderer::width)
                                    .Field("useWorldSpace", &LineRenderer::useWorldSpace)
                                    .Field("loop", &LineRenderer::loop)
                                    .Field("roundCaps", &LineRenderer::roundCaps)
                                    .Field("startColor", &LineRenderer::startColor)
                                    .Field("endColor", &LineRenderer::endColor)
                                    .Register();

}  // namespace engine
