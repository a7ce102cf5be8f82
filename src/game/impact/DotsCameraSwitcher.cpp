/*
 * Switches the camera's object and the canvas's camera reference together, so the two stay in
 * step; an unset reference skips only its own half.
 */
#include "impact/DotsCameraSwitcher.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace ZudeDoz::Scripts::Controllers {
namespace {
const bool kRegistered = engine::ComponentType<DotsCameraSwitcher>("DotsCameraSwitcher")
                             .Field("cam", &DotsCameraSwitcher::cam)
                             .Field("canvas", &DotsCameraSwitcher::canvas)
                             .Register();

}  // namespace

void DotsCameraSwitcher::SetCameraForConfetti() {
  if (engine::Camera* camera = cam.Get()) camera->gameObject()->SetActive(true);
  // Hands over the reference itself, so an unset cam leaves the canvas without a camera.
  if (engine::Canvas* c = canvas.Get()) c->worldCamera = cam;
}

void DotsCameraSwitcher::SetCanvasAsOverlay() {
  if (engine::Camera* camera = cam.Get()) camera->gameObject()->SetActive(false);
  // Cleared so that the canvas does not keep pointing at a camera that was just switched off.
  if (engine::Canvas* c = canvas.Get()) c->worldCamera = {};
}

}  // namespace ZudeDoz::Scripts::Controllers
