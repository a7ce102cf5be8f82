#pragma once
// A crawling or flying creature (tag "bug"). It walks at `velocity`, stops against bars and walks
// on a second after the last one has gone (if canMoving), kills the character it touches, and
// dies on touching another bug or a saw. Devices kill it through OnDie(): it stops, stops
// touching anything, plays "Die" and is removed.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class Player;

class Bug : public engine::Component {
 public:
  bool canMoving = false;
  engine::Vec2 velocity;                                   // world units per second
  std::vector<engine::Ref<engine::GameObject>> listBlock;  // bars it is pressed against
  bool isDie = false;

  // Once: static body, colliders off, "Die" once, then the object goes (not before 0.5 s, real time).
  void OnDie();

  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 protected:
  // Called just before the bug kills the character; the bat stays where it caught it.
  virtual void OnAttackMC(Player* mc);
  void Touch(engine::GameObject* other);

 private:
  void RemoveAfterDeath();
  void WalkOnLater();
  double diedAt_ = 0;
};
