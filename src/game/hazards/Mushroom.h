#pragma once
// The mushroom (tag "mushroom"). Bombs and quills blow it up through Explode().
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
};
