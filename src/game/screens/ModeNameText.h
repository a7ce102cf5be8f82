#pragma once
// A label that shows a play mode's display name from the configuration ("Challenges",
// "Monster Run" by default) each time it is shown; on the home screen's mode buttons and popups.
#include <string>

#include "framework/GameMode.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Text;
}

class ModeNameText : public engine::Component {
 public:
  GameMode gameMode = GameMode::TurnBase;

  // The configured name of `mode`: the challenge name for TurnBase, the chase name otherwise.
  static std::string ModeName(GameMode mode);

  void OnEnable() override;

 private:
  engine::Ref<engine::Text> text_;
};
