#pragma once
// A waypoint of the character: a trigger zone that is free while no blocking object ("bar",
// "lock", "big stone") lies in it. When the last blocker leaves it tells the level's Player,
// which walks on if this is its next target. Placed in level scenes, one per waypoint.
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

class BlockWay : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> listBar;  // blockers inside now, each once
  bool canPass = false;
  bool isGoToRight = true;
  bool needToMove = true;  // false: a stop, the character stands still once it is opened

  // The object carries one of the blocking tags.
  static bool IsBlocker(const engine::GameObject* object);

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 private:
  // Colliders of each blocker inside: a blocker with several colliders leaves with its last one.
  std::vector<std::pair<engine::ObjectId, int>> inside_;
};
