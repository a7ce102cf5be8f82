#pragma once
// Switches the tree panel's canvas to render through a camera while the confetti plays, so the
// world-space particles appear in front of it, and back to a plain overlay afterwards.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace ZudeDoz::Scripts::Controllers {

class DotsCameraSwitcher : public engine::Component {
 public:
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::Canvas> canvas;

  void SetCameraForConfetti();
  void SetCanvasAsOverlay();
};

}  // namespace ZudeDoz::Scripts::Controllers
