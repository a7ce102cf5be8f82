#pragma once
// A chain saw held in place by the bars lying in its trigger; once no bar holds it, it rises to
// `yDestination` (and, looping, returns and rises again). It kills the character, breaks keys,
// sets off bombs and breaks itself against bombs and other saws. Placed in level scenes.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class ChainSaw : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> blockWay;  // bars holding the saw now
  float speed = 0.5f;                                     // world units per second
  float yDestination = 10;                                // world y
  bool isLoop = false;
  bool isMovingBar = true;
  float moveTime = 5;  // seconds of one rise, recomputed before each rise
  engine::Vec3 originPosition;
  bool isBroken = false;

  void MoveUp();
  // Falls apart: the pieces fly off and fade; the saw is destroyed 2 s later. Once.
  void Broke();

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 private:
  bool IsHeldBy(const engine::GameObject* bar) const;
  void StopMoving();
};
