#pragma once
// The level banner of the special modes: "Monster Run n" in the timed chase, "Challenge n" in the
// turn-limited mode, shown with its "Show" animation when such a level loads.
#include "framework/GameMode.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

class TurnBaseNotifyText : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Text> contentText;

  void Load(int level, GameMode gameMode);
  void Hide();
};
