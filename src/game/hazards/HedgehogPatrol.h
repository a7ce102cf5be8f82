#pragma once
// A hedgehog that walks to and fro along its local x axis at one unit per second between its
// start and `endPosition`, waiting `delay` seconds at each end and turning round.
#include "hazards/Hedgehog.h"
#include "platform/engine/Math.h"

class HedgehogPatrol : public Hedgehog {
 public:
  static constexpr float kTurnDistance = 0.5f;  // world units

  engine::Vec2 endPosition;  // world point
  float delay = 1.5f;        // game seconds at each end
  bool updateVelocityRealTime = false;
  engine::Vec2 startPosition;
  bool isGoToEnd = true;
  engine::Vec2 lastVelocity;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Wait(engine::Vec2 next);
  bool waiting_ = false;
};
