#pragma once
// Idle sideways nudge for a button or arrow: once started, it moves `offset` world units along x
// over 0.5 s and back, forever, around the x it had when it started.
#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"

class ButtonPulse2 : public engine::Component {
 public:
  float offset = 0;  // world units

  void StartAnimation();
  void Start() override { StartAnimation(); }

 private:
  float positionX = 0;
  engine::Tween move_;
};
