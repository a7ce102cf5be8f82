#pragma once
// A puff of dust where things land: the character entering its trigger, or a bug falling faster
// than one unit per second, plays the smoke.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class ParticleSystem;
}

class FallSmoke : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> smokePs;

  void OnTriggerEnter2D(engine::Collider2D* other) override;
};
