#pragma once
// The mushroom (tag "mushroom"): the character that touches it turns invisible to creatures and
// the mushroom is gone. Bombs and quills blow it up through Explode().
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class ParticleSystem;
}

class Mushroom : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> explodePs;

  // Only a mushroom with an explosion effect blows up: the effect plays and the mushroom goes.
  void Explode();

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  void Touch(engine::GameObject* other);
};
