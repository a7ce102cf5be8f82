#pragma once
// A breakable big stone (tag "big stone"); bombs break it through Broke().
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class ParticleSystem;
}

class BigStone : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> brokenPS;

  // The broken effect plays on (removed 2 s later) and the stone is destroyed.
  void Broke();
};
