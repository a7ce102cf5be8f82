#pragma once
// Endless soft blink of a world text (tap hints, labels in levels): from creation its alpha goes
// to `_startValue` over `_speed` seconds and back, forever.
#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"

class BlinkTextMeshPro : public engine::Component {
 public:
  float _speed = 0.5f;       // seconds per half blink
  float _startValue = 0.3f;  // alpha at the dim end

  void Awake() override;
  void OnDestroy() override { fadeTween.Kill(); }

 private:
  engine::Tween fadeTween;
};
