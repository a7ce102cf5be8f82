#pragma once
// The geometry of one collider, in the space of the body that carries it: convex polygons (at
// most 8 corners, counter-clockwise, with an optional rounded skin), circles and two-sided
// segments. Colliders fill it from their fields; the PhysicsWorld turns it into Box2D fixtures,
// and bounds and point tests read it directly.
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

struct ShapeGeom {
  enum class Kind { Circle, Polygon, Segment };
  Kind kind = Kind::Circle;
  std::vector<Vec2> points;  // circle: centre; segment: two ends
  float radius = 0;          // circle radius, or the rounded skin of a polygon
};

class ShapeList {
 public:
  static constexpr int kMaxPolygonCorners = 8;

  // `toSpace` maps the collider's local coordinates to the target space.
  explicit ShapeList(const Affine2& toSpace) : m_(toSpace) {}

  // Local centre and radius; the radius grows with the largest axis scale.
  void AddCircle(Vec2 center, float radius);
  void AddBox(Vec2 center, Vec2 size, float edgeRadius = 0);
  // Any simple polygon; concave or larger ones are split into triangles.
  void AddPolygon(const std::vector<Vec2>& localPoints, float edgeRadius = 0);
  void AddSegments(const std::vector<Vec2>& localPoints);

  const std::vector<ShapeGeom>& Shapes() const { return shapes_; }
  // Target-space bounding box; empty (all zero) without shapes.
  Rect Bounds() const;
  bool Contains(Vec2 p) const;
  // Largest axis scale of the map, for radii.
  float RadiusScale() const;

 private:
  void AddConvex(std::vector<Vec2> pts, float radius);
  Affine2 m_;
  std::vector<ShapeGeom> shapes_;
};

}  // namespace engine
