#pragma once
// A patrolling police car: back and forth to its end point for ever, turning a quarter at each end.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

class PoliceController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> endPoint;
  float angleForCar = -90;
  engine::Tween men;

  void Start() override;
};
