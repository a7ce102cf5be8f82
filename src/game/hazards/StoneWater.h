#pragma once
// A pool that stones can fill: stones tagged "water stone" falling into its trigger are counted,
// and once enough are in and none still rises or drifts right, they freeze, show only inside the
// pool's mask, the blocker `fakeZone` goes and the walkable `land` appears.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"

namespace engine {
class Rigidbody2D;
}

class StoneWater : public engine::Component {
 public:
  static constexpr float kMovingSpeed = 0.1f;  // a component above it counts as still moving

  std::vector<engine::Ref<engine::Rigidbody2D>> listStones;  // editor list + children "water stone"
  std::vector<engine::Ref<engine::GameObject>> inWaterStone;
  engine::Ref<engine::GameObject> land;
  engine::Ref<engine::GameObject> fakeZone;
  engine::Ref<engine::GameObject> mask;
  int lackStoneCount = 10;  // how many stones may be missing
  bool isTurnOnLand = false;

  // Once a second (game time) until the pool is land: when every stone rests, TurnOnLand().
  engine::Coroutine CheckAllStoneStop();
  // Once, and only with more than (stones − lackStoneCount) stones in the pool.
  void TurnOnLand();

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};
