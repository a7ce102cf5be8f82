#pragma once
// The key of the turn-limited mode (tag "turnBaseKey"). The character collects it by touch: it
// flies to its lock and raises onComplete (which opens the level's way). Saws, lasers and its own
// out-of-screen check break it with Broke(), which loses the level unless it was collected.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneEvent.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {
class Collider2D;
struct Collision2D;
class ParticleSystem;
}  // namespace engine

class KeyTurnBase : public engine::Component {
 public:
  bool completed = false;
  engine::Ref<engine::ParticleSystem> completePs;
  engine::Ref<engine::GameObject> locker;
  std::vector<engine::Ref<engine::GameObject>> keyParts;  // fragments shown when it breaks
  engine::SceneEvent onComplete;                          // after the key reached its lock

  static constexpr float kFlySeconds = 1.0f;
  static constexpr float kCheckSeconds = 0.5f;  // game time between on-screen checks

  // Once: collected by the character; flies to the lock, then plays the effect and opens the way.
  void Complete();
  // Once, unless completed: loses the level, hides the key and blows its fragments apart.
  void Broke();
  // Force falling off linearly to zero one unit from the centre; `explosionRadius` is unused.
  static void AddExplosionForce(engine::Rigidbody2D* rb, float explosionForce, engine::Vec2 explosionPosition,
                                float explosionRadius, float upwardsModifier = 0,
                                engine::ForceMode2D mode = engine::ForceMode2D::Force);

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  void OnArrived();
  // Strictly inside the main camera's screen; true without a camera.
  bool OnScreen() const;

  bool broken_ = false;
  float lastCheckTime = 0;  // game time of the last on-screen check
};
