#pragma once
// A lift held by a lock object: it stands still until that object is gone (a bomb took it, a pin
// was pulled out of the level), then sets off once, up or down, and cycles like any lift.
#include "hazards/Elevator.h"
#include "platform/engine/Ref.h"

class LockedElevator : public Elevator {
 public:
  engine::Ref<engine::GameObject> lockObject;
  bool isMoveUpFirst = false;  // its own first direction ("isMoveUp" in content)
  bool moved = false;

  void FixedUpdate() override;

 protected:
  void StartStep() override;
};
