#pragma once
// Easing curves: plain functions of normalised time (0..1 in, usually 0..1 out; back and elastic
// overshoot). Tweens remap their time through Evaluate and nothing else. The enum values are
// stored in content as ints, so new curves go just before Count.
namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  // One flash: up to 1 at half time and back to 0 at the end (a light that shines in and out).
  Flash,
  Count
};

// The ease of every tween that does not choose one.
constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased time for normalised time `t` (clamped to 0..1). Out-of-range eases read as Linear.
float Evaluate(Ease ease, float t);

}  // namespace engine
