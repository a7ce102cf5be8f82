#pragma once
// A bug that walks to and fro between its start and `endPosition`, waiting `delay` seconds at
// each end and turning round before it walks on.
#include "hazards/Bug.h"

class BugPatrol : public Bug {
 public:
  static constexpr float kTurnDistance = 0.4f;  // world units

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
};
