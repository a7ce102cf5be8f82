#pragma once
// A spike trap: its trigger kills the character and crawling creatures that enter it. Trap2
// extends it with spikes that a falling big stone flattens.
#include "platform/engine/Component.h"

class Trap : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 protected:
  // The spikes bite: a short snap of the trap's sound, if it has one.
  void Snap();
};
