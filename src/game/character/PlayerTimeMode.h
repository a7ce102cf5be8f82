#pragma once
// The character of the timed chase: instead of walking by velocity it rides a PathFollower that
// is resumed when its next way opens and paused at a closed way or on death. Otherwise it waits,
// wins and dies as Player does. Placed in "Level Time" scenes.
#include "character/Player.h"
#include "platform/engine/Ref.h"

class PathFollower;

class PlayerTimeMode : public Player {
 public:
  engine::Ref<PathFollower> pathFollower;

  void StartMove(BlockWay* blockWay) override;
  void Update() override;
  void Die() override;

 private:
  void PauseFollower();
};
