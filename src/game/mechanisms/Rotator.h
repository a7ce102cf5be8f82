#pragma once
// A dial the player turns with the finger: while dragged it eases (0.2 s tween) to the pointer's
// angle around the dial plus the grip offset taken when the press began, so it turns with the
// finger without jumping. One use per drag.
#include "mechanisms/BaseControl.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace engine {
class Camera;
}

class Rotator : public BaseControl {
 public:
  static constexpr float kDegreesPerRadian = 57.29578f;
  // Seconds of the ease towards the finger's angle.
  static constexpr float kFollowSeconds = 0.2f;

  engine::Ref<engine::Camera> myCam;
  engine::Vec2 screenPos;
  float angleOffset = 0;  // degrees
  bool isMouseDown = false;

  // Degrees of the pointer around `screenPos`.
  float PointerAngle() const;

  void Start() override;
  void Update() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;
  void OnDestroy() override { follow_.Kill(); }

 private:
  engine::Camera* Cam();
  bool pressAccepted_ = false;
  engine::Tween follow_;
};
