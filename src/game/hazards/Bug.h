#pragma once
// A crawling or flying creature (tag "bug"). Devices kill it through OnDie(): it stops, stops
// touching anything, plays "Die" and is removed.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Bug : public engine::Component {
 public:
  bool canMoving = false;
  engine::Vec2 velocity;  // world units per second
  bool isDie = false;

  // Once: static body, colliders off, "Die" once, then the object goes (not before 0.5 s, real time).
  void OnDie();

 private:
  void RemoveAfterDeath();
  double diedAt_ = 0;
};
