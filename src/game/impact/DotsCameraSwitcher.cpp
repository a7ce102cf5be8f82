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

// The draw order is taken when a canvas registers: re-register after a change of mode.
void Reregister(engine::Canvas* c) {
  if (!c->Enabled()) return;
  c->SetEnabled(false);
  c->SetEnabled(true);
}
}  // namespace

void DotsCameraSwitcher::SetCameraForConfetti() {
  engine::Canvas* c = canvas.Get();
  if (!c) return;
  if (engine::Camera* camera = cam.Get()) camera->gameObject()->SetActive(true);
  c->renderMode = engine::RenderMode::ScreenSpaceCamera;
  c->worldCamera = cam;
  c->sortingOrder = 3;
  Reregister(c);
}

void DotsCameraSwitcher::SetCanvasAsOverlay() {
  if (engine::Camera* camera = cam.Get()) camera->gameObject()->SetActive(false);
  engine::Canvas* c = canvas.Get();
  if (!c) return;
  c->renderMode = engine::RenderMode::ScreenSpaceOverlay;
  Reregister(c);
}

}  // namespace ZudeDoz::Scripts::Controllers
