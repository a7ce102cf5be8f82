/*
 * Advances the tweens of a sequence along one timeline. Insert and Prepend keep the entries sorted
 * by start, and Play gives each nested tween the part of the frame that overlaps it. Nested tweens
 * keep their own progress and are only ever stepped forward, so a new leg has to reset them first.
 */
#include "platform/tween/detail/SequenceStep.h"

#include <algorithm>

#include "platform/engine/Assert.h"
#include "platform/tween/detail/TweenCore.h"

namespace engine {

SequenceStep::~SequenceStep() {
  // Handles to nested tweens may outlive the sequence; they must not point back at it.
  for (auto& e : entries_) e.core->SetParent(nullptr);
}

// A negative start is clamped to 0. With entries at 0, 1 and 1, a new one at 1 goes last, or ahead
// of both 1s with `beforeEqual`.
void SequenceStep::Insert(TweenCore& self, double atSeconds, std::shared_ptr<TweenCore> child,
                          bool beforeEqual) {
  PP_ASSERT(!self.HasBegun(), "add tweens to a sequence before it starts playing");
  PP_ASSERT(child && !child->IsNested(), "a tween can be placed in one sequence only, once");
  PP_ASSERT(child.get() != &self, "a sequence cannot contain itself");
  PP_ASSERT(!child->Body().HasSpeedBased(), "speed-based tweens cannot be nested in a sequence");
  if (atSeconds < 0) atSeconds = 0;
  child->SetParent(&self);
  auto at = beforeEqual ? std::lower_bound(entries_.begin(), entries_.end(), atSeconds,
                                           [](const Entry& e, double t) { return e.start < t; })
                        : std::upper_bound(entries_.begin(), entries_.end(), atSeconds,
                                           [](double t, const Entry& e) { return t < e.start; });
  entries_.insert(at, Entry{atSeconds, std::move(child)});
  lastStart_ = atSeconds;
}

void SequenceStep::Prepend(TweenCore& self, double seconds, std::shared_ptr<TweenCore> child) {
  PP_ASSERT(!self.HasBegun(), "add tweens to a sequence before it starts playing");
  if (seconds < 0) seconds = 0;
  // Shifting comes before inserting, or the new child would move too. Prepending 1.5 s to starts 0
  // and 2 gives 1.5 and 3.5, with the child at 0.
  for (auto& e : entries_) e.start += seconds;
  if (child) {
    Insert(self, 0, std::move(child), true);
  } else {
    lastStart_ = 0;
  }
}

// The last entry need not end last: one from 0 to 5 beside one from 1 to 2 gives 5. An endless
// nested tween makes the result infinite.
double SequenceStep::EndTime() const {
  double end = 0;
  for (const auto& e : entries_) end = std::max(end, e.start + e.core->TotalDuration());
  return end;
}

// With one tween from 0 to 1 and the next from 1 to 2, a frame from 0.9 to 1.2 splits at 1: the
// first gets 0.1 s, then the second gets 0.2 s.
void SequenceStep::Play(TweenCore& self, double from, double to, bool /*backwards*/) {
  points_.clear();
  points_.push_back(from);
  for (const auto& e : entries_) {
    double s = e.start, end = s + e.core->TotalDuration();
    if (s > from && s < to) points_.push_back(s);
    if (end > from && end < to) points_.push_back(end);
  }
  points_.push_back(to);
  std::sort(points_.begin(), points_.end());
  points_.erase(std::unique(points_.begin(), points_.end()), points_.end());
  if (points_.size() == 1) points_.push_back(to);  // a zero-length leg still reaches its callbacks

  const uint32_t gen = self.Generation();
  for (size_t k = 0; k + 1 < points_.size(); ++k) {
    const double p = points_[k], q = points_[k + 1];
    for (size_t i = 0; i < entries_.size(); ++i) {
      TweenCore& c = *entries_[i].core;
      if (c.IsKilled() || c.IsComplete()) continue;
      const double s = entries_[i].start, end = s + c.TotalDuration();
      double amount = 0;
      // A zero-length entry matches both slices that touch its start; the IsComplete check above
      // keeps a finished callback from running twice.
      if (end <= s) {
        if (s < p || s > q) continue;
      } else {
        if (!(s < q && end > p)) continue;
        amount = std::min(q, end) - std::max(p, s);
      }
      // One destroyed target ends the whole top-level sequence, without callbacks.
      if (!c.TargetsAlive()) {
        self.Root().KillSilently();
        return;
      }
      c.Step(amount);
      // A callback inside Step may have restarted or killed this sequence, which makes the split
      // points stale.
      if (self.Generation() != gen || self.IsKilled()) return;
    }
  }
}

void SequenceStep::NextLeg(bool /*incremental*/) { Reset(); }

void SequenceStep::Reset() {
  for (auto& e : entries_) e.core->ResetForReplay();
}

void SequenceStep::ApplyStart() {
  // Latest first, so the earliest tween of a shared property leaves its start value.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) it->core->ApplyStart();
}

bool SequenceStep::UsesTarget(ObjectId id) const {
  for (const auto& e : entries_)
    if (e.core->UsesTarget(id)) return true;
  return false;
}

// Finished or killed tweens do not count, so their objects may be destroyed while the rest plays
// on.
bool SequenceStep::TargetsAlive() const {
  for (const auto& e : entries_)
    if (!e.core->IsComplete() && !e.core->IsKilled() && !e.core->TargetsAlive()) return false;
  return true;
}

void SequenceStep::KillNested() {
  for (auto& e : entries_) e.core->KillSilently();
}

bool SequenceStep::HasSpeedBased() const {
  for (const auto& e : entries_)
    if (e.core->Body().HasSpeedBased()) return true;
  return false;
}

}  // namespace engine
