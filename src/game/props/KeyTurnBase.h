#pragma once
// The key of the turn-limited mode (tag "turnBaseKey"). Saws, lasers and the out-of-screen check
// break it with Broke(), which loses the level unless the character has already collected it.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {
class ParticleSystem;
}

class KeyTurnBase : public engine::Component {
 public:
  bool completed = false;
  engine::Ref<engine::ParticleSystem> completePs;
  engine::Ref<engine::GameObject> locker;
  std::vector<engine::Ref<engine::GameObject>> keyParts;  // fragments shown when it breaks

  // Once, unless completed: loses the level, hides the key and blows its fragments apart.
  void Broke();
  // Force falling off linearly to zero one unit from the centre; `explosionRadius` is unused.
  static void AddExplosionForce(engine::Rigidbody2D* rb, float explosionForce, engine::Vec2 explosionPosition,
                                float explosionRadius, float upwardsModifier = 0,
                                engine::ForceMode2D mode = engine::ForceMode2D::Force);

 private:
  bool broken_ = false;
};
