#pragma once
// A physics dial: its own rigid body turns by the angle the finger swept around it since the last
// drag frame, so the dial pushes what lies on it. One use per drag.
#include "mechanisms/BaseControl.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Camera;
class Rigidbody2D;
}  // namespace engine

class Rotator2 : public BaseControl {
 public:
  engine::Vec2 compareDirection;  // unit, dial to pointer at the last drag frame
  engine::Ref<engine::Camera> myCam;
  bool isMouseDown = false;
  float angle = 0;  // degrees swept in the last drag frame; positive turns clockwise

  engine::Rigidbody2D* Body();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;

 private:
  engine::Vec2 PointerDirection() const;

  bool pressAccepted_ = false;
  // Sweep not yet given to the body: each drag frame's angle is applied once, however many
  // physics steps the frame holds.
  float pending_ = 0;
  engine::Ref<engine::Rigidbody2D> body_;
};
