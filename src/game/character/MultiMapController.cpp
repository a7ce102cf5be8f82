/*
 * Listens for the character completing a way and, when that way is the front of switchMapBlock,
 * swaps the level to its next screen in two stages. OnCompleteBlockWay closes the transition,
 * hides the character and schedules ShowNextScreen, which places character and camera, then opens
 * the transition. The three lists work as queues whose front entries belong to the coming switch,
 * so their orders must match.
 */
#include "character/MultiMapController.h"

#include "character/BlockWay.h"
#include "character/PathFollower.h"
#include "character/Player.h"
#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "session/GameController.h"

namespace {

const bool kRegistered = engine::ComponentType<MultiMapController>("MultiMapController")
                             .Field("player", &MultiMapController::player)
                             .Field("switchMapBlock", &MultiMapController::switchMapBlock)
                             .Field("newPosition", &MultiMapController::newPosition)
                             .Field("newCameraPosition", &MultiMapController::newCameraPosition)
                             .Field("centipedeFollower", &MultiMapController::centipedeFollower)
                             .Field("camera", &MultiMapController::camera)
                             .Register();

}  // namespace

void MultiMapController::Start() {
  // The level scene cannot name the gameplay screen's camera; the main camera is the one meant.
  if (!camera.Get())
    if (engine::Camera* main = engine::Camera::Main()) camera = main->gameObject();
  // Saved before any switch can move the camera, since OnDestroy puts it back here.
  if (engine::GameObject* cam = camera.Get()) cameraHome_ = cam->transform()->Position();
  if (Player* p = player.Get()) {
    p->onCompleteBlockWay.Add(this, &MultiMapController::OnCompleteBlockWay);
    installed_ = true;
  }
}

void MultiMapController::OnDestroy() {
  if (engine::GameObject* cam = camera.Get(); cam && cameraMoved_) cam->transform()->SetPosition(cameraHome_);
  if (Player* p = player.Get(); p && installed_)
    p->onCompleteBlockWay.Remove(this, &MultiMapController::OnCompleteBlockWay);
}

void MultiMapController::OnCompleteBlockWay(BlockWay* way) {
  // A way that is not the front entry is ignored, so ordinary waypoints pass through without a
  // switch. Erasing the front below makes the next switch way the one awaited.
  if (switchMapBlock.empty() || !way || switchMapBlock.front().Get() != way) return;
  if (GameController* game = GameController::Find()) game->CloseIntro();
  switchMapBlock.erase(switchMapBlock.begin());
  if (Player* p = player.Get()) p->gameObject()->SetActive(false);
  // The call fires a second later, so it holds a Ref and looks the controller up again instead of
  // keeping a bare pointer.
  engine::Ref<MultiMapController> self = this;
  engine::Tweens::DelayedCall(
      kSwitchDelay,
      [self] {
        if (MultiMapController* controller = self.Get()) controller->ShowNextScreen();
      },
      gameObject())
      .SetUpdate(true);
}

void MultiMapController::ShowNextScreen() {
  Player* p = player.Get();
  if (!newPosition.empty()) {
    if (engine::GameObject* start = newPosition.front().Get(); start && p)
      p->transform()->SetPosition(start->transform()->Position());
    // The entry is dropped even when its object or the player is gone, which keeps this list in
    // step with switchMapBlock.
    newPosition.erase(newPosition.begin());
  }
  engine::GameObject* cam = camera.Get();
  if (!newCameraPosition.empty()) {
    if (engine::GameObject* target = newCameraPosition.front().Get(); target && cam) {
      cam->transform()->SetPosition(target->transform()->Position());
      cameraMoved_ = true;
    }
    newCameraPosition.erase(newCameraPosition.begin());
  }
  // Shown again after the move, so the character does not appear at its old place on the previous
  // screen.
  if (p) p->gameObject()->SetActive(true);
  GameController* game = GameController::Find();
  if (game && cam)
    if (engine::Animator* transition = game->introAnimator.Get()) {
      // The transition is centred on the camera's new place before RunIntro opens it; z is set to
      // 0 rather than taking the camera's depth.
      const engine::Vec3 c = cam->transform()->Position();
      transition->transform()->SetPosition({c.x, c.y, 0});
    }
  if (game) game->RunIntro();
  if (PathFollower* follower = centipedeFollower.Get()) follower->CompleteCurrentTrack();
}
