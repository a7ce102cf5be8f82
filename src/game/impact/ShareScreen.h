#pragma once
// A small screen of the tree feature that slides in from its authored place and back out.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace ZudeDoz::Scripts::Controllers {

class ShareScreen : public engine::Component {
 public:
  engine::Ref<engine::Button> exit, share;
  engine::Ref<engine::GameObject> screen;
  engine::Vec3 initPosition{};

  void Awake() override;
  // Slides the screen to its parent's origin over 1 s.
  void Show();
  void Hide();
};

}  // namespace ZudeDoz::Scripts::Controllers
