#pragma once
// Brings the confetti's camera in while the tree panel shows, so the world-space particles appear
// in front of the panel, and takes it away afterwards. The camera draws after the screen overlays;
// the canvas itself stays an overlay, since a camera-space canvas would draw under every overlay
// (the game screen's HUD included).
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
