/*
 * Replaces the velocity walk of Player with a PathFollower that carries the character, keeping the
 * list of ways and the win and lose logic of the base class. StartMove resumes the follower,
 * Update watches for arrival, and the follower is paused when CheckNextBlock finds the next way
 * closed.
 */
#include "character/PlayerTimeMode.h"

#include "character/BlockWay.h"
#include "character/PathFollower.h"
#include "platform/engine/ComponentRegistry.h"
#include "session/FastForwardController.h"
#include "session/GameController.h"

namespace {

const bool kRegistered = engine::ComponentType<PlayerTimeMode>("PlayerTimeMode")
                             .Base<Player>()
                             .Field("pathFollower", &PlayerTimeMode::pathFollower)
                             .Register();

}  // namespace

void PlayerTimeMode::PauseFollower() {
  if (PathFollower* follower = pathFollower.Get()) follower->Pause();
}

void PlayerTimeMode::StartMove(BlockWay* blockWay) {
  if (isDead || !blockWay || !GameController::InPlay(gameObject())) return;
  SetMoving(true);
  // Used for the arrival test alone; the follower's path decides where the character really goes.
  nextPosition = blockWay->transform()->Position();
  if (blockWay->needToMove) {
    if (PathFollower* follower = pathFollower.Get()) follower->Resume();
    Play("Run");
  } else {
    SetVelocity({});
    Play("Idle");
  }
  NotifyMoveStarted();
}

void PlayerTimeMode::Update() {
  if (isDead) {
    // Repeated on each frame after death, so a follower resumed from elsewhere is paused again.
    PauseFollower();
    return;
  }
  if (!IsMoving()) return;
  if ((transform()->Position() - nextPosition).Length() >= kReachDistance) return;
  if (!listBlockWay.empty()) listBlockWay.erase(listBlockWay.begin());
  SetVelocity({});
  SetMoving(false);
  // When the next way is already open the follower is never paused, so the ride passes the
  // waypoint without a halt.
  if (!CheckNextBlock()) {
    Play("Idle");
    PauseFollower();
    if (FastForwardController* ff = FastForwardController::Instance()) ff->StopFastForward();
  }
}

void PlayerTimeMode::Die() {
  DieCommon();
  PauseFollower();
}
