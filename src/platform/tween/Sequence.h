#pragma once
// A tween made of other tweens on a timeline: appended one after another, joined to run together,
// inserted at a time, with waits and callbacks in between. Made by Tweens::NewSequence(); build
// it before its first frame. Loops replay it from the start (Yoyo and Incremental too); its own
// time is not eased, so it has no SetEase.
#include <functional>

#include "platform/tween/Tween.h"

namespace engine {

class SequenceStep;

class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<TweenCore> core);

  // At the end of the timeline.
  Sequence& Append(const Tween& tween);
  // With the same start as the tween placed last.
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atSeconds, const Tween& tween);
  // Before everything else, which moves later by the tween's length.
  Sequence& Prepend(const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
  Sequence& PrependCallback(std::function<void()> fn);

  Sequence& SetEase(Ease) = delete;
  Sequence& SetLoops(int n, LoopType type = LoopType::Restart) {
    Tween::SetLoops(n, type);
    return *this;
  }
  Sequence& SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
  }
  Sequence& SetUpdate(bool unscaled) {
    Tween::SetUpdate(unscaled);
    return *this;
  }
  Sequence& SetAutoKill(bool autoKill) {
    Tween::SetAutoKill(autoKill);
    return *this;
  }
  Sequence& SetTimeScale(float scale) {
    Tween::SetTimeScale(scale);
    return *this;
  }
  Sequence& SetTarget(Object* target) {
    Tween::SetTarget(target);
    return *this;
  }
  Sequence& OnUpdate(std::function<void()> fn) {
    Tween::OnUpdate(std::move(fn));
    return *this;
  }
  Sequence& OnStepComplete(std::function<void()> fn) {
    Tween::OnStepComplete(std::move(fn));
    return *this;
  }
  Sequence& OnComplete(std::function<void()> fn) {
    Tween::OnComplete(std::move(fn));
    return *this;
  }
  Sequence& OnKill(std::function<void()> fn) {
    Tween::OnKill(std::move(fn));
    return *this;
  }

 private:
  SequenceStep* Steps() const;
  Sequence& Place(double atSeconds, const Tween& tween);
};

}  // namespace engine
