#pragma once
// The geometry of one collider, in the space of the body that carries it: convex polygons (at
// most 8 corners, counter-clockwise, with an optional rounded skin), circles and two-sided
// segments. Colliders fill it from their fields; the PhysicsWorld turns it into Box2D fixtures,
// and bounds and point tests read it directly.
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

// The corners of one shape, held in place: shapes are rebuilt while colliders move or animate,
// and that must not touch the heap.
class ShapePoints {
 public:
  static constexpr size_t kCapacity = 8;
  ShapePoints() = default;
  ShapePoints(std::initializer_list<Vec2> points) {
    for (Vec2 p : points) push_back(p);
  }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Points past the capacity are dropped; polygons are split before they get there.
  void push_back(Vec2 p) {
    if (size_ < kCapacity) points_[size_++] = p;
  }
  void pop_back() { --size_; }
  Vec2& operator[](size_t i) { return points_[i]; }
  Vec2 operator[](size_t i) const { return points_[i]; }
  Vec2 front() const { return points_[0]; }
  Vec2 back() const { return points_[size_ - 1]; }
  Vec2* begin() { return points_; }
  Vec2* end() { return points_ + size_; }
  const Vec2* begin() const { return points_; }
  const Vec2* end() const { return points_ + size_; }

 private:
  Vec2 points_[kCapacity];
  size_t size_ = 0;
};

struct ShapeGeom {
  enum class Kind { Circle, Polygon, Segment };
  Kind kind = Kind::Circle;
  ShapePoints points;  // circle: centre; segment: two ends
  float radius = 0;    // circle radius, or the rounded skin of a polygon
};

class ShapeList {
 public:
  static constexpr int kMaxPolygonCorners = static_cast<int>(ShapePoints::kCapacity);

  // `toSpace` maps the collider's local coordinates to the target space.
  explicit ShapeList(const Affine2& toSpace) : m_(toSpace) {}
  // Empties the list for another collider; the storage is kept.
  void Reset(const Affine2& toSpace) {
    m_ = toSpace;
    shapes_.clear();
  }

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
  void AddPolygon(const Vec2* localPoints, size_t count, float edgeRadius);
  void AddConvex(const ShapePoints& pts, float radius);
  Affine2 m_;
  std::vector<ShapeGeom> shapes_;
};

}  // namespace engine
