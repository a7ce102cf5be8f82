#pragma once
// An authored path of cubic Bezier segments in the object's local space, resampled into evenly
// spaced points (a lookup table by distance) for followers: point, direction and rotation at a
// distance, the distance of the closest point, and the length. PathFollower and the multi-screen
// tracks use it. Distances are in path units (world units when the object is not scaled).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Math.h"

namespace engine {

// What a distance past either end means.
enum class PathEndMode { Loop, Reverse, Stop };

class BezierPath : public Component {
 public:
  // Anchor, handle, handle, anchor, handle, handle, anchor...: 3n+1 points for n open segments;
  // a closed path has 3n points, its last two handles leading back to the first anchor.
  std::vector<Vec2> points;
  bool closed = false;
  float spacing = 0.02f;  // distance between samples
  int resolution = 64;    // flattening steps per segment while measuring

  float Length() const;
  // World position at distance `d` along the path.
  Vec2 GetPointAtDistance(float d, PathEndMode mode = PathEndMode::Loop) const;
  // World unit tangent at distance `d`.
  Vec2 GetDirectionAtDistance(float d, PathEndMode mode = PathEndMode::Loop) const;
  // Degrees about z of the tangent at distance `d`.
  float GetRotationAtDistance(float d, PathEndMode mode = PathEndMode::Loop) const;
  // Distance along the path of the point nearest to a world position.
  float GetClosestDistanceAlongPath(Vec2 worldPoint) const;
  // The evenly spaced samples in local space.
  const std::vector<Vec2>& EvenPoints() const;
  // Maps any distance into 0..Length() by the end mode.
  float MapDistance(float d, PathEndMode mode) const;

  // After the samples were rebuilt for new points.
  Delegate<> PathUpdated;

  void Awake() override;

 private:
  void EnsureBuilt() const;
  void Build() const;
  Vec2 LocalPointAt(float d) const;
  Vec2 LocalTangentAt(float d) const;

  mutable std::vector<Vec2> builtFrom_;
  mutable bool builtClosed_ = false;
  mutable float builtSpacing_ = 0;
  mutable bool built_ = false;
  mutable float length_ = 0;
  mutable float step_ = 0;
  mutable std::vector<Vec2> even_;
  mutable std::vector<Vec2> tangents_;
};

}  // namespace engine
