#pragma once
// A fading ribbon behind a moving object (the tutorial finger). Records the object's world
// position every frame (scaled time); points older than `time` seconds drop off. Width and alpha
// taper from head to tail. A `time` of zero or less shows no trail.
#include <vector>

#include "platform/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  float time = 0.5f;    // seconds a point lives
  float width = 0.15f;  // world units at the head
  float endWidth = 0;   // at the tail
  Color trailColor = Color::White();
  float minVertexDistance = 0.05f;
  bool emitting = true;

  void Clear();
  int PointCount() const { return static_cast<int>(points_.size()); }

  void OnEnable() override;
  void LateUpdate() override;
  void Draw(Painter& painter) override;
  bool DrawsInWorldSpace() const override { return true; }
  Rect LocalBounds() const override;

 private:
  struct Point {
    Vec2 p;
    double born;
  };
  void Expire(double now);
  std::vector<Point> points_;
};

}  // namespace engine
