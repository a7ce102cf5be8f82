#pragma once
// A plank bridge that a saw or a falling big stone breaks: every plank (the rigid bodies of the
// bridge and its children) falls free with a random kick, and the walkway's box collider goes.
// Planks hinged to the walls swing down and hang there.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Rigidbody2D;
}

class Bridge2 : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Rigidbody2D>> parts;  // collected at start
  bool isBreak = false;

  void Break();
  // Breaks on a "chainsaw" or a "big stone".
  void CheckCollision(engine::GameObject* obj);

  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};
