#pragma once
// A bar's lock: a trigger on the bar that holds it (limited to a tiny box) while another bar lies
// across it. A tap on a held bar makes the lying bar blink and spark instead of moving; pressing
// the lock itself pulls its bar like pressing the bar.
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace engine {
class ParticleSystem;
}
class Bar;

class Lock : public engine::Component {
 public:
  engine::Ref<Bar> bar;           // the bar this lock holds
  engine::Ref<Bar> collisionBar;  // the other bar lying in the lock now, or none
  engine::Ref<engine::ParticleSystem> sparkPS;

  // True when another bar lies in the lock; that bar blinks and the spark plays.
  bool CheckLock();

  // The bar this lock holds: the `bar` field, else the nearest bar among the parents (a lock
  // placed on a bar without one becomes that bar's lock).
  Bar* Owner();

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  void OnPointerDown() override;

 private:
  // The other bar whose collider this is, or null for own parts and untagged objects.
  Bar* OtherBar(engine::Collider2D* other);

  // Each "bar" collider inside with its bar (none for a tagged object without one); the lock
  // holds while any is left.
  std::vector<std::pair<engine::ObjectId, engine::Ref<Bar>>> inside_;
};
