#pragma once
// A decoration that spins by itself: `speed` degrees per second about `direction` (only its z
// part turns a flat object; the default turns clockwise).
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class RotateSelf : public engine::Component {
 public:
  engine::Vec3 direction{0, 0, -1};
  float speed = 50;  // degrees per second

  void Start() override;
  void Update() override;
};
