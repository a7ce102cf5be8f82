/*
 * Turns collider outlines into shapes that Box2D accepts, and answers bounds and point tests on
 * them. Each Add call maps its local points to the target space first, so size limits and winding
 * are judged on the scaled result. Polygons then lose near-duplicate corners, are made
 * counter-clockwise, and are stored whole if convex and small enough, or else cut into triangles.
 * Shapes too small to use are left out, so one call may add none, one or several.
 */
#include "platform/physics/ShapeList.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Below these Box2D would weld corners together and reject the polygon.
constexpr float kMinCornerDistance = 0.006f;
constexpr float kMinArea = 1e-5f;

template <class Points>
float SignedArea(const Points& p) {
  // Shoelace sum, positive for counter-clockwise corners: the unit square sums to 2 and gives 1,
  // or -1 when listed clockwise.
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
  return a * 0.5f;
}

template <class Points>
bool IsConvex(const Points& p) {
  // Counter-clockwise input: every turn is a left turn.
  size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
    // The small tolerance lets nearly straight corners pass as convex despite rounding.
    if (Vec2::Cross(b - a, c - b) < -1e-7f) return false;
  }
  return true;
}

// Needs a, b, c counter-clockwise. Points on an edge count as inside, so a corner touching a
// would-be ear also blocks it.
bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Vec2::Cross(b - a, p - a) >= 0 && Vec2::Cross(c - b, p - b) >= 0 && Vec2::Cross(a - c, p - c) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon.
std::vector<ShapePoints> Triangulate(std::vector<Vec2> p) {
  std::vector<ShapePoints> out;
  // Each pass removes one corner or leaves the loop, so ten corners take at most seven passes and
  // the guard is only a backstop.
  size_t guard = p.size() * p.size() + 8;
  while (p.size() > 3 && guard-- > 0) {
    size_t n = p.size();
    bool clipped = false;
    for (size_t i = 0; i < n; ++i) {
      Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      // Straight corners are skipped too, since an ear there would have no area.
      if (Vec2::Cross(b - a, c - b) <= 0) continue;  // reflex corner
      bool empty = true;
      for (size_t k = 0; k < n && empty; ++k) {
        if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
        if (PointInTriangle(p[k], a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.push_back({a, b, c});
      p.erase(p.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not simple; keep what was clipped
  }
  if (p.size() == 3) out.push_back({p[0], p[1], p[2]});
  return out;
}
}  // namespace

// Lengths of the map's two axes; scaling by 2 and 3 gives 3, so a circle stays round and takes the
// larger scale.
float ShapeList::RadiusScale() const {
  float sx = std::sqrt(m_.a * m_.a + m_.b * m_.b), sy = std::sqrt(m_.c * m_.c + m_.d * m_.d);
  return std::max(sx, sy);
}

void ShapeList::AddCircle(Vec2 center, float radius) {
  float r = std::fabs(radius) * RadiusScale();
  if (r < kMinCornerDistance) return;
  shapes_.push_back({ShapeGeom::Kind::Circle, {m_.Apply(center)}, r});
}

void ShapeList::AddBox(Vec2 center, Vec2 size, float edgeRadius) {
  // Absolute halves keep the corners counter-clockwise in local space even for a negative size.
  Vec2 h = {std::fabs(size.x) / 2, std::fabs(size.y) / 2};
  const Vec2 corners[] = {center + Vec2{-h.x, -h.y}, center + Vec2{h.x, -h.y}, center + Vec2{h.x, h.y},
                          center + Vec2{-h.x, h.y}};
  AddPolygon(corners, 4, edgeRadius);
}

void ShapeList::AddPolygon(const std::vector<Vec2>& localPoints, float edgeRadius) {
  AddPolygon(localPoints.data(), localPoints.size(), edgeRadius);
}

void ShapeList::AddPolygon(const Vec2* localPoints, size_t count, float edgeRadius) {
  // Mapped corners with the ones too close to the previous dropped.
  auto mapped = [&](auto& p) {
    for (size_t i = 0; i < count; ++i) {
      // Distance is measured after mapping: corners 0.01 apart at scale 0.5 end up 0.005 apart and
      // merge into one.
      Vec2 w = m_.Apply(localPoints[i]);
      if (p.empty() || Vec2::Distance(p.back(), w) >= kMinCornerDistance) p.push_back(w);
    }
    while (p.size() > 1 && Vec2::Distance(p.front(), p.back()) < kMinCornerDistance) p.pop_back();
    // A mirrored scale flips the winding.
    if (p.size() >= 3 && SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  };
  const float r = std::fabs(edgeRadius) * RadiusScale();
  // Checked on the raw count because ShapePoints silently drops points past its capacity. Convex
  // outlines on this path need no temporary vector.
  if (count <= ShapePoints::kCapacity) {
    ShapePoints p;
    mapped(p);
    if (p.size() < 3) return;
    if (IsConvex(p)) {
      AddConvex(p, r);
      return;
    }
    for (const ShapePoints& tri : Triangulate(std::vector<Vec2>(p.begin(), p.end()))) AddConvex(tri, r);
    return;
  }
  std::vector<Vec2> p;
  p.reserve(count);
  mapped(p);
  if (p.size() < 3) return;
  // Merging may have brought a longer outline down to eight corners or fewer. A convex one still
  // above that is triangulated: twelve corners become ten triangles.
  if (p.size() <= ShapePoints::kCapacity && IsConvex(p)) {
    ShapePoints convex;
    for (Vec2 v : p) convex.push_back(v);
    AddConvex(convex, r);
    return;
  }
  for (const ShapePoints& tri : Triangulate(std::move(p))) AddConvex(tri, r);
}

void ShapeList::AddConvex(const ShapePoints& pts, float radius) {
  // Slivers can come from the outline itself or from triangulation; each is dropped alone and the
  // other triangles stay.
  if (std::fabs(SignedArea(pts)) < kMinArea) return;
  shapes_.push_back({ShapeGeom::Kind::Polygon, pts, radius});
}

void ShapeList::AddSegments(const std::vector<Vec2>& localPoints) {
  // The chain is open: four points give at most three segments, with none from last to first.
  for (size_t i = 0; i + 1 < localPoints.size(); ++i) {
    Vec2 a = m_.Apply(localPoints[i]), b = m_.Apply(localPoints[i + 1]);
    if (Vec2::Distance(a, b) < kMinCornerDistance) continue;
    shapes_.push_back({ShapeGeom::Kind::Segment, {a, b}, 0});
  }
}

Rect ShapeList::Bounds() const {
  if (shapes_.empty()) return {};
  // Starts inside out so the first point replaces all four limits. A circle at (1, 2) with radius
  // 0.5 gives x 0.5, y 1.5 and a width and height of 1.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto& s : shapes_) {
    for (Vec2 v : s.points) {
      x0 = std::min(x0, v.x - s.radius);
      y0 = std::min(y0, v.y - s.radius);
      x1 = std::max(x1, v.x + s.radius);
      y1 = std::max(y1, v.y + s.radius);
    }
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// True as soon as one shape holds the point; borders count as inside.
bool ShapeList::Contains(Vec2 p) const {
  for (auto& s : shapes_) {
    switch (s.kind) {
      case ShapeGeom::Kind::Circle:
        if ((p - s.points[0]).SqrLength() <= s.radius * s.radius) return true;
        break;
      case ShapeGeom::Kind::Polygon: {
        bool inside = true;
        for (size_t i = 0; i < s.points.size() && inside; ++i) {
          Vec2 a = s.points[i], b = s.points[(i + 1) % s.points.size()];
          // The cross product is the distance from the edge times its length, so the radius is
          // scaled by that length too. For an edge of length 2 and a skin of 0.1, the limit is
          // -0.2.
          Vec2 edge = b - a;
          // Outside this edge by more than the rounded skin.
          if (Vec2::Cross(edge, p - a) < -s.radius * edge.Length()) inside = false;
        }
        if (inside) return true;
        break;
      }
      case ShapeGeom::Kind::Segment:
        break;  // segments enclose no area
    }
  }
  return false;
}

}  // namespace engine
