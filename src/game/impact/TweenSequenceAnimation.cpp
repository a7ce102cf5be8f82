/*
 * Builds one looping scale sequence in Start; Play and Pause act on that same sequence, so they
 * have a pulse to control only once Start has run.
 */
#include "impact/TweenSequenceAnimation.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace Utils::Animation {
namespace {
const bool kRegistered = engine::ComponentType<TweenSequenceAnimation>("TweenSequenceAnimation")
                             .Field("upD", &TweenSequenceAnimation::upD)
                             .Field("downD", &TweenSequenceAnimation::downD)
                             .Field("interval", &TweenSequenceAnimation::interval)
                             .Register();
}  // namespace

void TweenSequenceAnimation::Start() {
  sequence_ = engine::Tweens::NewSequence();
  sequence_.AppendInterval(interval)
      .Append(engine::Tweens::Scale(transform(), 1.05f, upD).SetEase(engine::Ease::Linear))
      .Append(engine::Tweens::Scale(transform(), 1.f, downD));
  // -1 loops without end. Each round ends at scale 1, so restarting shows no jump; with the
  // default times a round takes 1.6 s.
  sequence_.SetLoops(-1, engine::LoopType::Restart);
  sequence_.SetTarget(gameObject());
}

void TweenSequenceAnimation::Play() { sequence_.Play(); }
void TweenSequenceAnimation::Pause() { sequence_.Pause(); }

}  // namespace Utils::Animation
