#pragma once
// A bridge of two halves that a saw cuts: the halves fall away, kicked apart, and the walkway's
// box collider goes.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Rigidbody2D;
}

class Bridge : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody2D> part1;
  engine::Ref<engine::Rigidbody2D> part2;
  bool isBreak = false;

  // Once: both halves dynamic and kicked; the box collider disabled.
  void Break();

  void OnTriggerEnter2D(engine::Collider2D* other) override;
};
