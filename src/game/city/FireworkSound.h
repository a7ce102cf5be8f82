#pragma once
// Plays the firework sound once each time the object's firework effect starts playing.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class ParticleSystem;
}

class FireworkSound : public engine::Component {
 public:
  void Start() override;
  void Update() override;
  void OnDisable() override { _isPlayed = false; }
  bool Played() const { return _isPlayed; }

 private:
  engine::Ref<engine::ParticleSystem> _firework;
  bool _isPlayed = false;
};
