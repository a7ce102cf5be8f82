#pragma once
// A sewer pipe: the character, creatures, bombs, keys and hedgehog quills that enter its trigger
// stop, optionally vanish, and come out at `teleportTransform` after `delayTime` real seconds,
// optionally turned upside down.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class SewerPipes : public engine::Component {
 public:
  engine::Ref<engine::GameObject> teleportTransform;  // exit point
  float delayTime = 1;                                // seconds, real time
  bool canFlipObject = false;
  bool disableWhenEnter = false;

  // Carries any object through the pipe.
  void Teleport(engine::Transform* player);

  void OnTriggerEnter2D(engine::Collider2D* other) override;
};
