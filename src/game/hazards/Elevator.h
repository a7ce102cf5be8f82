#pragma once
// A lift: goes down to world y `yDestination` and back up to where it started at `speed`,
// waiting `delayEachTurn` at each end, forever; stopped once the level is over.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Elevator : public engine::Component {
 public:
  float speed = 1;          // world units per second; must be positive to move
  float yDestination = 10;  // world y of the lower (or other) end
  float delayEachTurn = 1;  // game seconds at each end
  float moveTime = 5;       // seconds of the current trip, recomputed before each trip
  engine::Vec3 originPosition;
  bool isMoveUp = false;

  void MoveUp();
  void MoveDown();

  void Awake() override;
  void Start() override;
  void Update() override;

 protected:
  // Where the lift starts from; the locked lift does not set off here.
  virtual void StartStep();

 private:
  void Travel(float y, bool up);
};
