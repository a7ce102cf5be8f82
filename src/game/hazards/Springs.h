#pragma once
// A spring: the character, a bug, a bomb, a key or a hedgehog landing on it is thrown by `force`
// (its fall stopped first) while the spring squashes and wobbles back.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {
class Rigidbody2D;
}

class Springs : public engine::Component {
 public:
  engine::Vec2 force{0, 600};  // newtons over one physics step
  float originScaleY = 1;

  // Stops the body's vertical motion and adds the spring's force to it.
  virtual void Bump(engine::Rigidbody2D* rb);
  // Y scale s−0.2, s+0.2, s−0.1, s+0.1, s, 0.1 s each.
  void PlayBumpAnimation();

  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 protected:
  void Throw(engine::Rigidbody2D* rb, engine::Vec2 f);
};
