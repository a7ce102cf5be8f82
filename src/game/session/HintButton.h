#pragma once
// The gameplay screen's hint button and its attention effect (a shine sweep and a slow pulse),
// offered only when the remote flag "hint_RV_gameplay_screen_animation" is on. The session
// controller starts it after the lose screen's "try again" and stops it on every new level.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace engine {
class ShineEffect;
}

class HintButton : public engine::Component {
 public:
  // Local scale at the small end of the pulse, and seconds of one way.
  static constexpr float kPulseScale = 0.9f;
  static constexpr float kPulseSeconds = 1.0f;

  engine::Ref<engine::ShineEffect> shinyEffect;
  engine::Tween scaleTween;

  void ActiveEffect();
  void DisableEffect();
  bool IsEffectActive() const { return scaleTween.IsActive(); }

  void OnDestroy() override;
};
