#pragma once
// Flies a 2D body round a closed loop of destinations at a constant speed, aiming at the next
// point once within distanceThreshold. Used by flying creatures and moving props; they pause it.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

class MoveByPart : public engine::Component {
 public:
  float speed = 1;              // units per second
  float distanceThreshold = 1;  // world units
  engine::Ref<engine::Rigidbody2D> rigidbody2D;
  std::vector<engine::Ref<engine::GameObject>> destinations;
  bool isPause = false;
  int currentPointIndex = 0;

  void Pause();
  void Continue() { isPause = false; }
  // Advances to the next destination (wrapping) and aims the body at it.
  void MoveToNextPoint();
  bool IsReached() const;
  engine::Vec2 CurrentPoint() const;

  void Start() override;
  void FixedUpdate() override;

 private:
  void AimAtCurrentPoint();
};
