#pragma once
// The first island's traffic: a car and a helicopter drive back and forth between their start and
// a point, turning at each end, and now and then slow to a stop for a while.
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

class FirstIslandEnvironment : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _helicopter;
  engine::Ref<engine::GameObject> _car;
  engine::Ref<engine::GameObject> _carPoint;
  engine::Ref<engine::GameObject> _heliPoint;
  float angleForCar = 90;
  float angleForHeli = 90;

  void Start() override;
  const engine::Tween& CarTween() const { return _carTween; }

 private:
  engine::Tween Drive(engine::GameObject* vehicle, engine::GameObject* point, float seconds, float* angle);
  engine::Coroutine PauseLoop(engine::Tween* movement);
  engine::Tween _carTween;
  engine::Tween _heliTween;
};
