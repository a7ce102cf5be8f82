#pragma once
// The challenge selection popup of the home screen, opened by the challenge mode button once the
// mode is unlocked: a recycling grid of level boxes (LevelBoxController) that opens on the row of
// the furthest open challenge, and the offer of the unlock-all bundle. Its close button hides it.
#include "platform/engine/Ref.h"
#include "widgets/BasePopup.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class LevelBoxController;

class PopupSelectLevelTurnBase : public BasePopup {
 public:
  static constexpr float kJumpDelaySeconds = 0.1f;  // real time after showing
  static constexpr int kJumpRowWidth = 3;           // the jump always counts rows of three

  engine::Ref<engine::Button> closeButton;
  engine::Ref<LevelBoxController> levelBoxController;
  engine::Ref<engine::GameObject> buttonOpenPopupUnlockAllLevel;
  engine::Ref<engine::Text> unlockAllPriceText;

  void Show() override;
  void OpenPopupUnlockAllLevel();
  void OnBuyBundle();
  // The row the list jumped to at the last showing; -1 before.
  int JumpedRow() const { return jumpedRow_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool subscribed_ = false;
  int jumpedRow_ = -1;
};
