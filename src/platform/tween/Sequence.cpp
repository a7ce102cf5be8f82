/*
 * Builds a timeline by handing the cores of other tweens to the SequenceStep that forms this
 * tween's body. Waits and callbacks are wrapped as interval tweens, so everything on the timeline
 * is placed the same way. Each call does nothing on a killed or empty sequence and still returns
 * the handle, so chains never need a check.
 */
#include "platform/tween/Sequence.h"

#include "platform/tween/detail/IntervalStep.h"
#include "platform/tween/detail/SequenceStep.h"
#include "platform/tween/detail/TweenCore.h"

namespace engine {
namespace {

std::shared_ptr<TweenCore> Interval(double seconds, std::function<void()> fn = {}) {
  auto core = std::make_shared<TweenCore>(std::make_unique<IntervalStep>(seconds));
  // Completion of the interval is what fires fn; a plain wait leaves it empty.
  core->onComplete = std::move(fn);
  return core;
}

}  // namespace

Sequence::Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}

SequenceStep* Sequence::Steps() const {
  // The cast is unchecked, so the core given to the constructor must have a SequenceStep as its
  // body.
  return IsActive() ? static_cast<SequenceStep*>(&core_->Body()) : nullptr;
}

Sequence& Sequence::Place(double atSeconds, const Tween& tween) {
  // A killed tween has nothing left to contribute.
  if (SequenceStep* s = Steps(); s && tween.IsActive()) s->Insert(*core_, atSeconds, tween.Core());
  return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
  // EndTime is read before the tween goes in, so the tween starts where the timeline ended until
  // now.
  if (SequenceStep* s = Steps()) Place(s->EndTime(), tween);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (SequenceStep* s = Steps()) Place(s->LastStart(), tween);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) { return Place(atSeconds, tween); }

Sequence& Sequence::Prepend(const Tween& tween) {
  if (SequenceStep* s = Steps(); s && tween.IsActive())
    s->Prepend(*core_, tween.Core()->TotalDuration(), tween.Core());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (SequenceStep* s = Steps()) s->Insert(*core_, s->EndTime(), Interval(seconds));
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  // A negative wait counts as 0 here, so it can't pull the existing steps earlier.
  if (SequenceStep* s = Steps()) s->Prepend(*core_, seconds > 0 ? seconds : 0, Interval(seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  // A callback is an interval of zero seconds placed at the current end.
  if (SequenceStep* s = Steps()) s->Insert(*core_, s->EndTime(), Interval(0, std::move(fn)));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  if (SequenceStep* s = Steps()) s->Insert(*core_, atSeconds, Interval(0, std::move(fn)));
  return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> fn) {
  if (SequenceStep* s = Steps()) s->Prepend(*core_, 0, Interval(0, std::move(fn)));
  return *this;
}

}  // namespace engine
