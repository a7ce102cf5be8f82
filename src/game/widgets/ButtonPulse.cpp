/*
 * Runs an endless scale tween on the button's own transform.
 */
#include "widgets/ButtonPulse.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/tween/Tweens.h"

namespace {
const bool kRegistered = engine::ComponentType<ButtonPulse>("ButtonPulse")
                             .Field("endValue", &ButtonPulse::endValue)
                             .Field("duration", &ButtonPulse::duration)
                             .Register();
}  // namespace

void ButtonPulse::StartAnimation() {
  // Start() and outside callers both come here; without the kill, two tweens would drive the same
  // scale.
  pulse_.Kill();
  pulse_ = engine::Tweens::Scale(transform(), endValue, duration).SetLoops(-1, engine::LoopType::Yoyo);
}
