#pragma once
// One quill of a hedgehog: a trigger while attached (it is what hurts on touching a hedgehog);
// when its hedgehog dies, Active() detaches it and shoots it along its local y axis at 20 units
// per second as a solid dynamic body that kills other hedgehogs, bugs and the character.
// Sewer pipes carry loose quills like any other traveller.
#include "hazards/Rosin.h"

class Hedgehog;

class HedgehogHorn : public Rosin {
 public:
  static constexpr float kShotSpeed = 20;  // world units per second

  void Awake() override;
  void Active() override;
  void CheckCollision(engine::GameObject* obj) override;

 private:
  Hedgehog* Owner() const;
};
