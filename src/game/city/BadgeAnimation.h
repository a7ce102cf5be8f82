#pragma once
// A periodic wobble of a badge: swell, rock back and forth, settle. All badges with the same delay
// share one time grid from the first badge's creation, so they wobble in step.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/tween/Sequence.h"

class BadgeAnimation : public engine::Component {
 public:
  float _delay = 3;  // seconds of game time between wobbles
  int _rotationLoops = 2;
  float _scaleMultiplyer = 1.2f;
  float _rotationValue = 12;   // degrees
  float _scaleTime = 0.15f;    // seconds
  float _rotationSpeed = 240;  // degrees per second

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  // Next wobble on the shared grid: start + delay × (whole periods elapsed + 1).
  static double NextOnGrid(double startTime, double now, double delay);
  static void ResetStatics() { _startTime = -1; }

 private:
  void ScheduleNext();
  void Wobble();
  engine::Vec3 _startScale{1, 1, 1};
  float _startRotation = 0;
  double _nextAnimationTime = 0;
  engine::Sequence sequence_;
  static inline double _startTime = -1;
};
