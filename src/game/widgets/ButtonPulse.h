#pragma once
// Idle attention animation for a button: once started, its scale goes to `endValue` over
// `duration` seconds and back, forever.
#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"

class ButtonPulse : public engine::Component {
 public:
  float endValue = 0.9f;
  float duration = 0.4f;  // seconds per half pulse

  void StartAnimation();
  void Start() override { StartAnimation(); }

 private:
  engine::Tween pulse_;
};
