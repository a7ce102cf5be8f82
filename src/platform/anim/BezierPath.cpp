/*
 * Converts a chain of cubic Bezier segments into points and tangents spaced evenly by distance,
 * then answers distance-based queries from those tables. The tables are built lazily: the public
 * queries reach EnsureBuilt first, which rebuilds after an edit and raises PathUpdated. Distances
 * are measured in the path's local space, and the transform is applied only to the final point or
 * direction. A moved object therefore needs no rebuild, but under scale a distance is not a world
 * length.
 */
#include "platform/anim/BezierPath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {
// Registration happens during static initialization; the constant exists only to trigger it.
const bool kRegistered = ComponentType<BezierPath>("BezierPath")
                             .Field("points", &BezierPath::points)
                             .Field("closed", &BezierPath::closed)
                             .Field("spacing", &BezierPath::spacing)
                             .Field("resolution", &BezierPath::resolution)
                             .Register();

// Point on one segment for t in 0..1. The four weights sum to 1: at t = 0.5 they are 1/8, 3/8, 3/8
// and 1/8, and at the ends the curve passes exactly through p[0] and p[3].
Vec2 Cubic(const Vec2 p[4], float t) {
  float u = 1 - t;
  return p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) + p[3] * (t * t * t);
}

// Direction of travel, not normalized. It is zero at an end whose handle lies on its anchor, which
// Build has to cover.
Vec2 CubicDerivative(const Vec2 p[4], float t) {
  float u = 1 - t;
  return (p[1] - p[0]) * (3 * u * u) + (p[2] - p[1]) * (6 * u * t) + (p[3] - p[2]) * (3 * t * t);
}
}  // namespace

void BezierPath::Awake() { EnsureBuilt(); }

void BezierPath::EnsureBuilt() const {
  // Content or code may edit the public fields at any time; rebuild when they differ.
  if (built_ && builtFrom_ == points && builtClosed_ == closed && builtSpacing_ == spacing) return;
  Build();
  // Queries are const, but listeners of a rebuilt path still need to hear about it.
  const_cast<BezierPath*>(this)->PathUpdated.Invoke();
}

void BezierPath::Build() const {
  // The snapshot is taken before anything else, so a PathUpdated handler that queries the path
  // finds it current and does not start another build, unless it edits the compared fields itself.
  built_ = true;
  builtFrom_ = points;
  builtClosed_ = closed;
  builtSpacing_ = spacing;
  even_.clear();
  tangents_.clear();
  length_ = 0;

  std::vector<std::array<Vec2, 4>> segments;
  size_t n = points.size();
  // Points run anchor, handle, handle, anchor, with neighbouring segments sharing an anchor. Seven
  // open points give two segments. Six closed points also give two, the second using points 3, 4,
  // 5 and 0. Fewer than four points give none, even when closed.
  if (n >= 4) {
    size_t count = closed ? n / 3 : (n - 1) / 3;
    if ((closed && n % 3 != 0) || (!closed && (n - 1) % 3 != 0))
      Log::Warning("BezierPath on '{}': {} points do not make whole segments; extra points ignored", Name(),
                   n);
    for (size_t s = 0; s < count; ++s) {
      std::array<Vec2, 4> seg{points[3 * s], points[3 * s + 1], points[3 * s + 2], points[(3 * s + 3) % n]};
      segments.push_back(seg);
    }
  }
  // With no segment the length stays 0 and the tables hold at most one point and one tangent
  // facing +x. The queries test for tables this short before interpolating.
  if (segments.empty()) {
    if (!points.empty()) even_.push_back(points.front());
    tangents_.push_back({1, 0});
    return;
  }

  // Dense flattening with the curve parameter kept, so tangents come from the derivative.
  struct Dense {
    float distance;
    int segment;
    float t;
  };
  std::vector<Dense> dense;
  // At least four steps per segment, whatever resolution says, which also rules out a division by
  // zero below.
  int steps = std::max(resolution, 4);
  Vec2 prev = segments[0][0];
  dense.push_back({0, 0, 0});
  for (size_t s = 0; s < segments.size(); ++s)
    for (int i = 1; i <= steps; ++i) {
      float t = static_cast<float>(i) / steps;
      Vec2 p = Cubic(segments[s].data(), t);
      length_ += Vec2::Distance(prev, p);
      prev = p;
      dense.push_back({length_, static_cast<int>(s), t});
    }

  // Rounding up makes the real step no longer than spacing and lands the last sample on the end:
  // length 10 with spacing 3 gives 4 samples, a step of 2.5 and 5 points. The lower bounds cover a
  // zero spacing and a zero length.
  int samples = std::max(1, static_cast<int>(std::ceil(length_ / std::max(spacing, 1e-4f))));
  step_ = length_ / samples;
  // Since d only grows, j never has to move back, and one pass over the dense list serves all
  // samples.
  size_t j = 0;
  for (int i = 0; i <= samples; ++i) {
    float d = std::min(i * step_, length_);
    while (j + 1 < dense.size() - 1 && dense[j + 1].distance < d) ++j;
    const Dense& a = dense[j];
    const Dense& b = dense[std::min(j + 1, dense.size() - 1)];
    float span = b.distance - a.distance;
    float f = span > 0 ? std::clamp((d - a.distance) / span, 0.f, 1.f) : 0.f;
    // Between two dense points the parameter is interpolated within b's segment.
    float ta = a.segment == b.segment ? a.t : 0.f;
    // When a is the last point of the previous segment its t is 1, but that spot is t = 0 in b's
    // segment. With b.t = 0.25 and f = 0.5 the result is 0.125; starting from 1 would give 0.625,
    // far along the wrong part of the curve.
    float t = ta + (b.t - ta) * f;
    const Vec2* seg = segments[b.segment].data();
    even_.push_back(Cubic(seg, t));
    Vec2 tangent = CubicDerivative(seg, t).Normalized();
    // Where the derivative vanishes, the straight line from the segment's start to its end
    // supplies the direction.
    if (tangent.SqrLength() == 0) tangent = (seg[3] - seg[0]).Normalized();
    tangents_.push_back(tangent);
  }
}

float BezierPath::Length() const {
  EnsureBuilt();
  return length_;
}

const std::vector<Vec2>& BezierPath::EvenPoints() const {
  EnsureBuilt();
  return even_;
}

// Brings any distance into 0..length. For length 10, Loop maps 12 to 2 and -3 to 7, while exactly
// 10 becomes 0, the start. Reverse runs back and forth over a period of 20, so 13 becomes 7 and -3
// becomes 3. Stop clamps. The call to Length also refreshes the tables.
float BezierPath::MapDistance(float d, PathEndMode mode) const {
  float length = Length();
  if (length <= 0) return 0;
  switch (mode) {
    case PathEndMode::Loop: {
      float m = std::fmod(d, length);
      return m < 0 ? m + length : m;
    }
    case PathEndMode::Reverse: {
      float m = std::fmod(d, 2 * length);
      if (m < 0) m += 2 * length;
      return m > length ? 2 * length - m : m;
    }
    case PathEndMode::Stop:
      return std::clamp(d, 0.f, length);
  }
  return 0;
}

// Expects a distance already mapped and tables already built, so callers run MapDistance first.
// With a step of 2.5, d = 6 gives f = 2.4, which is 0.4 of the way from point 2 to point 3. The
// index stops at size - 2 so that i + 1 exists at the very end.
Vec2 BezierPath::LocalPointAt(float d) const {
  if (even_.size() < 2 || step_ <= 0) return even_.empty() ? Vec2{} : even_.front();
  float f = d / step_;
  size_t i = std::min(static_cast<size_t>(std::max(f, 0.f)), even_.size() - 2);
  return Vec2::Lerp(even_[i], even_[i + 1], std::clamp(f - i, 0.f, 1.f));
}

Vec2 BezierPath::LocalTangentAt(float d) const {
  if (tangents_.size() < 2 || step_ <= 0) return tangents_.empty() ? Vec2{1, 0} : tangents_.front();
  float f = d / step_;
  size_t i = std::min(static_cast<size_t>(std::max(f, 0.f)), tangents_.size() - 2);
  Vec2 t = Vec2::Lerp(tangents_[i], tangents_[i + 1], std::clamp(f - i, 0.f, 1.f)).Normalized();
  // Blending two opposite tangents can cancel to zero; the earlier sample's tangent is used then.
  return t.SqrLength() > 0 ? t : tangents_[i];
}

Vec2 BezierPath::GetPointAtDistance(float d, PathEndMode mode) const {
  float m = MapDistance(d, mode);
  return transform()->TransformPoint(LocalPointAt(m));
}

Vec2 BezierPath::GetDirectionAtDistance(float d, PathEndMode mode) const {
  float m = MapDistance(d, mode);
  // Normalized again because the object's scale can change the vector's length.
  return transform()->LocalToWorld().ApplyVector(LocalTangentAt(m)).Normalized();
}

// Angle in degrees from the world +x axis, between -180 and 180; a direction of (0, 1) gives 90.
float BezierPath::GetRotationAtDistance(float d, PathEndMode mode) const {
  Vec2 dir = GetDirectionAtDistance(d, mode);
  return std::atan2(dir.y, dir.x) * kRad2Deg;
}

// Projects the point onto each straight piece between even samples and keeps the nearest,
// comparing in local space. The cost grows with the number of samples. On a tie the strict
// comparison keeps the piece closest to the start.
float BezierPath::GetClosestDistanceAlongPath(Vec2 worldPoint) const {
  EnsureBuilt();
  if (even_.size() < 2) return 0;
  Vec2 p = transform()->InverseTransformPoint(worldPoint);
  float best = std::numeric_limits<float>::max(), bestDistance = 0;
  for (size_t i = 0; i + 1 < even_.size(); ++i) {
    Vec2 a = even_[i], ab = even_[i + 1] - a;
    float len2 = ab.SqrLength();
    float t = len2 > 0 ? std::clamp(Vec2::Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    float d2 = (a + ab * t - p).SqrLength();
    if (d2 < best) {
      best = d2;
      // Pieces are step_ apart along the path, so index plus fraction converts straight to a
      // distance: i = 2, t = 0.4 and a step of 2.5 give 6.
      bestDistance = (i + t) * step_;
    }
  }
  return std::min(bestDistance, length_);
}

}  // namespace engine
