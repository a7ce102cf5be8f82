#pragma once
// A step that only lets time pass: sequence intervals, callbacks (zero length) and delayed calls.
#include "platform/tween/detail/TweenStep.h"

namespace engine {

class IntervalStep final : public TweenStep {
 public:
  explicit IntervalStep(double seconds) : seconds_(seconds > 0 ? seconds : 0) {}
  double LegDuration() const override { return seconds_; }
  void Play(TweenCore&, double, double, bool) override {}

 private:
  double seconds_;
};

}  // namespace engine
