#pragma once
// The announcement that a play mode has opened (a challenge level, the timed chase), on the top
// canvas; the win screen opens it on the way to the next level. It can start the new mode at
// once: the gameplay screen swaps its level scene for the mode's first level.
#include <vector>

#include "framework/GameMode.h"
#include "platform/engine/Ref.h"
#include "widgets/BasePopup.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class PopupUnlockNewMode : public BasePopup {
 public:
  static PopupUnlockNewMode* Instance();

  engine::Ref<engine::GameObject> modeTurnBase;
  engine::Ref<engine::GameObject> modeTimeChase;
  engine::Ref<engine::GameObject> turnBasePricePanel;
  engine::Ref<engine::GameObject> turnBaseFreePanel;
  engine::Ref<engine::Text> costPlayTurnBase;
  engine::Ref<engine::Text> turnBaseTitle;
  // Buttons wired when the popup wakes.
  engine::Ref<engine::Button> playTurnBaseButton;
  engine::Ref<engine::Button> playTimeChaseButton;
  std::vector<engine::Ref<engine::Button>> noThanksButtons;

  GameMode gameMode = GameMode::None;

  void Show(GameMode mode, int level);
  void HideFromNoThanks();
  // Buys (when priced) and starts challenge 1; too few coins leave the popup open with a toast.
  void PlayTurnBase();
  void PlayTimeChase();

  GameMode Mode() const { return gameMode; }
  int Level() const { return level_; }

  void Awake() override;

 private:
  // Swaps the gameplay screen's level scene for the current mode's level.
  static void StartCurrentMode();
  static void LogWithLevel(const char* eventName);

  int level_ = 0;
};
