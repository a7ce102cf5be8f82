#pragma once
// A lift driven through its rigid body: it moves at `startVelocity` towards `endPoint`, back at
// the opposite velocity towards `startPoint`, and waits `delayTime` (real time) at each end.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class ElevatorRigidBody : public engine::Component {
 public:
  static constexpr float kArriveDistance = 0.5f;  // world units

  engine::Ref<engine::GameObject> endPoint;
  engine::Ref<engine::GameObject> startPoint;
  bool isMoveToEnd = true;
  engine::Vec2 startVelocity;  // world units per second
  float delayTime = 1;         // seconds, real time
  bool isDelaying = false;

  void Delay();

  void Start() override;
  void FixedUpdate() override;
};
