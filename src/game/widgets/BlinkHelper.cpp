/*
 * Builds one tween sequence that dims and restores the target renderers together, with isBlinking
 * held from the call until the sequence completes.
 */
#include "widgets/BlinkHelper.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/tween/Tweens.h"

namespace {
const bool kRegistered =
    engine::ComponentType<BlinkHelper>("BlinkHelper").Field("targets", &BlinkHelper::targets).Register();
constexpr int kBlinks = 3;
constexpr float kStep = 0.2f;  // seconds per fade
}  // namespace

void BlinkHelper::Blink() {
  if (isBlinking) return;
  isBlinking = true;
  sequence_ = engine::Tweens::NewSequence();
  // The interval fixes the length even with no live target.
  sequence_.AppendInterval(kBlinks * 2 * kStep);
  for (int i = 0; i < kBlinks; ++i) {
    // Blinks start at 0, 0.4 and 0.8 s; the fade back begins 0.2 s later, so the last one ends at
    // 1.2 s.
    float at = i * 2 * kStep;
    for (auto& ref : targets) {
      engine::Renderer* r = ref.Get();
      if (!r) continue;
      sequence_.Insert(at, engine::Tweens::Fade(r, 0.5f, kStep));
      sequence_.Insert(at + kStep, engine::Tweens::Fade(r, 1.f, kStep));
    }
  }
  sequence_.SetTarget(this).OnComplete([this] { isBlinking = false; });
}
