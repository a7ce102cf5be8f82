#pragma once
// An end sensor of a bar: a trigger that jams the bar's pull while another bar lies against that
// end (isHeadLocked), blinking the other bar and sparking when it arrives and when it leaves.
// Tail is the same sensor at the other end.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class ParticleSystem;
}
class Bar;
class BlinkHelper;

class Head : public engine::Component {
 public:
  engine::Ref<Bar> bar;
  engine::Ref<engine::ParticleSystem> sparkPS;

  // The `bar` field, else the nearest bar among the parents.
  Bar* Owner();

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 private:
  // The blink helper of another bar touching this sensor, or null when it does not count.
  BlinkHelper* Obstacle(engine::Collider2D* other);
  void Signal(BlinkHelper* blink);
};
