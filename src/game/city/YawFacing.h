#pragma once
// The city's 3D turn about the vertical axis drawn in 2D: the yaw is kept as a number, and the art
// shows the nearest quarter turn: 90 faces right, 270 left (a horizontal flip of the right-facing
// art), 0 walks away from the viewer and 180 towards it (the back and front poses, when the art
// has them; without them, the side view is kept).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Tessel::CityBuildingModule {

class YawFacing : public engine::Component {
 public:
  float yaw = 90;  // degrees
  engine::Ref<engine::GameObject> _sidePose;
  engine::Ref<engine::GameObject> _frontPose;
  engine::Ref<engine::GameObject> _backPose;

  void Awake() override { SetYaw(yaw); }
  void SetYaw(float degrees);
  float Yaw() const { return yaw; }
  // The quarter turn shown for a yaw: 0, 90, 180 or 270.
  static int Quarter(float degrees);
};

// The yaw of the object's facing, or 0 without one.
float YawOf(engine::GameObject* object);
void SetYawOf(engine::GameObject* object, float degrees);

}  // namespace Tessel::CityBuildingModule
