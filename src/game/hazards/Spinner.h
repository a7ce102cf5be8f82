#pragma once
// Turns its object about z at a steady rate on scaled time: saw blades, fans. Broken saws
// switch it off so their falling pieces are left to physics.
#include "platform/engine/Component.h"

class Spinner : public engine::Component {
 public:
  float degreesPerSecond = 360;

  void Update() override;
};
