#pragma once
// One quill of a hedgehog: a trigger while attached; when its hedgehog dies, Active() detaches
// it and shoots it along its local y axis at 20 units per second as a solid dynamic body.
// Sewer pipes carry loose quills like any other traveller.
#include "hazards/Rosin.h"

class HedgehogHorn : public Rosin {
 public:
  static constexpr float kShotSpeed = 20;  // world units per second

  void Awake() override;
  void Active() override;
};
