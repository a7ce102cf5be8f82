/*
 * Starts and stops the hint button's shine and endless pulse, with scaleTween as the one handle
 * that both paths kill before setting the scale.
 */
#include "session/HintButton.h"

#include "config/GameConfig.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Effects.h"

namespace {
const bool kRegistered =
    engine::ComponentType<HintButton>("HintButton").Field("shinyEffect", &HintButton::shinyEffect).Register();
}  // namespace

// Does nothing without a configuration or with its flag off, so callers need not check.
void HintButton::ActiveEffect() {
  GameConfig* config = GameConfig::Instance();
  if (!config || !config->hint_RV_gameplay_screen_animation) return;
  if (engine::ShineEffect* shine = shinyEffect.Get()) {
    shine->SetEnabled(true);
    shine->Play();
  }
  // A second start must not stack pulses or begin from a shrunken button.
  scaleTween.Kill();
  transform()->SetLocalScale({1, 1, 1});
  // Unscaled so the pulse keeps its pace under fast-forward.
  scaleTween = engine::Tweens::Scale(transform(), kPulseScale, kPulseSeconds)
                   .SetEase(engine::Ease::InOutQuad)
                   .SetLoops(-1, engine::LoopType::Yoyo)
                   .SetUpdate(true);
}

void HintButton::DisableEffect() {
  if (engine::ShineEffect* shine = shinyEffect.Get()) {
    shine->Stop();
    shine->SetEnabled(false);
  }
  // Killed before the scale is restored, as a running pulse would overwrite it and leave the
  // button anywhere between 0.9 and 1.
  scaleTween.Kill();
  transform()->SetLocalScale({1, 1, 1});
}

// The pulse loops forever and would otherwise go on scaling a destroyed transform.
void HintButton::OnDestroy() { scaleTween.Kill(); }
