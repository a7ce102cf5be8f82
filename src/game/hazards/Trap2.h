#pragma once
// The spike trap a big stone can disarm: it kills like Trap, and a "big stone" entering it
// shrinks each spike to nothing over 0.5 s (the spikes' colliders go with their scale).
#include <vector>

#include "hazards/Trap.h"
#include "platform/engine/Ref.h"

class Trap2 : public Trap {
 public:
  std::vector<engine::Ref<engine::GameObject>> rosins;  // the spikes

  void OnTriggerEnter2D(engine::Collider2D* other) override;
};
