#pragma once
// A falling drop (tag "rosin"): it hangs still until Active() makes its body dynamic, kills the
// character and bugs it touches, sets off bombs, and once it has come to rest (or fallen out of
// the level) shrinks away. Rosin holders release their drops; bombs with rosin release every
// holder of the level.
#include "platform/engine/Component.h"

class Rosin : public engine::Component {
 public:
  static constexpr float kFallOutY = -20;      // world y below which it removes itself
  static constexpr float kRestSpeed = 0.01f;   // vertical speed counted as resting
  static constexpr double kSettleSeconds = 1;  // since activation before resting counts
  static constexpr float kShrinkSeconds = 1;

  double startTime = 0;  // game seconds at activation
  bool isDestroy = false;
  bool isActive = false;

  virtual void Active();
  // What touching `obj` does, by its tag.
  virtual void CheckCollision(engine::GameObject* obj);

  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 protected:
  // Shrinks to nothing over kShrinkSeconds, then destroys the object (once).
  void SelfDestroy();
};
