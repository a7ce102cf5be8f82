#pragma once
// A home-screen button for one of the extra play modes: locked or open look, the "n/m" progress,
// the unlock level and a badge. The home screen loads it with the mode's state and receives the
// mode back when it is pressed.
#include <functional>

#include "framework/GameMode.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class ColorStrengthEffect;
class GameObject;
class Text;
}  // namespace engine

class ButtonSelectMode : public engine::Component {
 public:
  engine::Ref<engine::Text> lockText;
  engine::Ref<engine::ColorStrengthEffect> bgEffect;
  engine::Ref<engine::GameObject> lockObject;
  engine::Ref<engine::GameObject> normalObject;
  engine::Ref<engine::Text> progressText;
  engine::Ref<engine::GameObject> notify;

  GameMode gameMode = GameMode::None;
  std::function<void(GameMode)> onClickCallback;

  void Load(GameMode mode, int currentLevel, int maxLevel, std::function<void(GameMode)> callback,
            bool isLock, int levelUnlock);
  void ShowNotify(bool show);
  // Runs the callback with this button's mode.
  void OnClick();

  void Awake() override;
};
