#pragma once
// A step that swings one value around its start and comes back to it: alternating swings of
// random size up to a strength, shrinking towards the end when fading out (rotation wiggles).
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/tween/Ease.h"
#include "platform/tween/detail/TweenCore.h"
#include "platform/tween/detail/TweenStep.h"

namespace engine {

class ShakeStep final : public TweenStep {
 public:
  ShakeStep(std::function<float()> get, std::function<void(float)> set, double seconds, float strength,
            int vibrato, bool fadeOut)
      : get_(std::move(get)),
        set_(std::move(set)),
        seconds_(seconds > 0 ? seconds : 0),
        strength_(strength),
        vibrato_(vibrato),
        fadeOut_(fadeOut) {}

  double LegDuration() const override { return seconds_; }

  void Begin() override {
    base_ = get_();
    int swings = std::max(2, static_cast<int>(std::lround(vibrato_ * seconds_)));
    offsets_.assign(swings + 1, 0.f);  // first and last stay at the start value
    for (int i = 1; i < swings; ++i) {
      float size = strength_ * (fadeOut_ ? 1.f - float(i) / swings : 1.f);
      offsets_[i] = (i % 2 ? 1.f : -1.f) * size * Random::Range(0.5f, 1.f);
    }
  }

  void Play(TweenCore& self, double, double to, bool backwards) override {
    float u = seconds_ > 0 ? static_cast<float>(to / seconds_) : 1.f;
    if (backwards) u = 1 - u;
    float pos = Evaluate(self.GetEase(), u) * float(offsets_.size() - 1);
    size_t k = std::min(static_cast<size_t>(std::max(pos, 0.f)), offsets_.size() - 2);
    float frac = pos - float(k);
    set_(base_ + offsets_[k] + (offsets_[k + 1] - offsets_[k]) * frac);
  }

  void ApplyStart() override { set_(base_); }

 private:
  std::function<float()> get_;
  std::function<void(float)> set_;
  double seconds_;
  float strength_;
  int vibrato_;
  bool fadeOut_;
  float base_ = 0;
  std::vector<float> offsets_;
};

}  // namespace engine
