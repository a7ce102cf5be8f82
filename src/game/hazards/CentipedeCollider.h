#pragma once
// The deadly part of the centipede, on its head and every segment: touching the character kills
// it; a saw touching any part kills the level's centipede once.
#include "platform/engine/Component.h"

namespace engine {
class Collider2D;
struct Collision2D;
class GameObject;
}  // namespace engine

class CentipedeCollider : public engine::Component {
 public:
  bool isDie = false;

  virtual void OnAttackMC(engine::GameObject* /*mc*/) {}
  void OnDie();

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  void OnContact(engine::GameObject* other);
};
