/*
 * Keeps timestamped world positions, oldest first, and strokes them as a tapering ribbon.
 * LateUpdate drops expired points before it moves or adds the newest one, and Draw turns each
 * remaining age into a width and an alpha. Since the points are in world space, so are the drawn
 * line and the bounds.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Painter.h"

namespace engine {

void TrailRenderer::Clear() { points_.clear(); }

// A trail starts fresh when shown again, so it never streaks from where it was hidden.
void TrailRenderer::OnEnable() { points_.clear(); }

void TrailRenderer::Expire(double now) {
  if (time <= 0) {
    points_.clear();
    return;
  }
  // Points are stored in order of birth, so the first one young enough ends the expired run. With
  // time 0.5 at now = 10, a point born at 9.4 goes and one born at 9.6 stays; if none qualifies,
  // all are erased.
  auto it =
      std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born <= time; });
  points_.erase(points_.begin(), it);
}

void TrailRenderer::LateUpdate() {
  double now = Time::Now();
  Expire(now);
  // Expiry has already run, so a trail that stops emitting still fades out.
  if (!emitting || time <= 0) return;
  Vec2 head = transform()->Position().xy();
  // The newest point follows the object; a new one is laid when it moved far enough.
  if (points_.size() >= 2 && Vec2::Distance(points_[points_.size() - 2].p, head) < minVertexDistance) {
    // The distance is taken from the second newest point, which stays put, so slow movement adds
    // up until a new point is laid.
    points_.back() = {head, now};
    return;
  }
  points_.push_back({head, now});
}

void TrailRenderer::Draw(Painter& p) {
  // A zero time would also divide by zero below.
  if (points_.size() < 2 || time <= 0) return;
  double now = Time::Now();
  std::vector<Vec2> pts;
  std::vector<float> widths;
  std::vector<Color> colors;
  Color base = Tint(trailColor);
  for (const Point& q : points_) {
    // With time 0.5, an age of 0.25 gives t = 0.5: the default width 0.15 shrinks to 0.075 and
    // alpha halves.
    float t = math::Clamp01(float((now - q.born) / time));  // 0 head .. 1 tail
    pts.push_back(q.p);
    widths.push_back(math::Lerp(width, endWidth, t));
    colors.push_back(base.WithAlpha(base.a * (1 - t)));
  }
  p.StrokePolylineVarying(pts, widths, colors);
}

Rect TrailRenderer::LocalBounds() const {
  if (points_.empty()) return {};
  Vec2 lo = points_[0].p, hi = points_[0].p;
  for (auto& q : points_) {
    lo = {std::min(lo.x, q.p.x), std::min(lo.y, q.p.y)};
    hi = {std::max(hi.x, q.p.x), std::max(hi.y, q.p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

static const bool kRegistered = ComponentType<TrailRenderer>("TrailRenderer")
                                    .Base<Renderer>()
                                    .Field("time", &TrailRenderer::time)
                                    .Field("width", &TrailRenderer::width)
                                    .Field("endWidth", &TrailRenderer::endWidth)
                                    .Field("trailColor", &TrailRenderer::trailColor)
                                    .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
                                    .Field("emitting", &TrailRenderer::emitting)
                                    .Register();

}  // namespace engine
