#pragma once
// The step of a Sequence: nested tweens placed on a timeline by start time. Each Play splits the
// frame at every nested start and end, so nested tweens and callbacks run in timeline order and
// an appended tween starts from exactly where the one before it ended.
#include <memory>
#include <vector>

#include "platform/tween/detail/TweenStep.h"

namespace engine {

class SequenceStep final : public TweenStep {
 public:
  SequenceStep() = default;
  ~SequenceStep() override;

  // Places `child` at `atSeconds`; equal starts keep the order they were added in unless
  // `beforeEqual` puts it first.
  void Insert(TweenCore& self, double atSeconds, std::shared_ptr<TweenCore> child, bool beforeEqual = false);
  // Moves everything later by `seconds` and places `child` (if any) at the start.
  void Prepend(TweenCore& self, double seconds, std::shared_ptr<TweenCore> child);
  // End of the timeline so far, seconds.
  double EndTime() const;
  // Start of the most recently placed tween (where Join puts the next one).
  double LastStart() const { return lastStart_; }

  double LegDuration() const override { return EndTime(); }
  void Play(TweenCore& self, double from, double to, bool backwards) override;
  void NextLeg(bool incremental) override;
  void Reset() override;
  void ApplyStart() override;
  bool UsesTarget(ObjectId id) const override;
  bool TargetsAlive() const override;
  void KillNested() override;
  bool HasSpeedBased() const override;

 private:
  struct Entry {
    double start;
    std::shared_ptr<TweenCore> core;
  };
  std::vector<Entry> entries_;
  std::vector<double> points_;  // reused split points of one Play
  double lastStart_ = 0;
};

}  // namespace engine
