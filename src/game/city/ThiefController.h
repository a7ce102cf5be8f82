#pragma once
// A thief running back and forth to its end point for ever, facing away and towards in turn.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

class ThiefController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> endPoint;
  float angleForCar = -180;
  engine::Tween men;

  void Start() override;
  // One end reached: the angle flips between -180 and 180 and the yaw alternates 180 and 0.
  void Turn();
};
