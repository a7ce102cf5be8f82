#pragma once
// On a popup's own coin counter (win and lose screens): while the counter is on screen it takes
// the place and size of the HUD's coin counter, and the HUD's counter is hidden, so the player
// sees one count at one spot instead of two numbers drawn over each other.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

class HudCoinCounterCover : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  // Moves and sizes `rect` so that it covers `target` on screen (the two may sit in different
  // canvases); false when either has no canvas.
  static bool Align(engine::RectTransform& rect, const engine::RectTransform& target);

 private:
  std::vector<engine::Ref<engine::GameObject>> hidden_;
};
