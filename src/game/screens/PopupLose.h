#pragma once
// The screen after a lost level, opened by GameController. Per play mode it offers a retry and a
// second chance paid by a rewarded video (or a skip-ad ticket): a hint or a skip in the normal
// mode, extra seconds in the timed chase, extra moves in the turn mode; a third loss in a row on
// the same turn level also offers the unlock-all-levels bundle.
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "widgets/BasePopup.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class PopupLose : public BasePopup {
 public:
  // Scene references.
  engine::Ref<engine::GameObject> skinDisplay;
  engine::Ref<engine::GameObject> hintButton;
  engine::Ref<engine::GameObject> skipLevelButton;
  engine::Ref<engine::GameObject> adIcon;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> coinText;
  engine::Ref<engine::Text> helpText;
  engine::Ref<engine::GameObject> normalPanel;
  engine::Ref<engine::GameObject> newModePanel;
  engine::Ref<engine::GameObject> turnBasePanel;
  engine::Ref<engine::GameObject> timeChasePanel;
  engine::Ref<engine::Text> addTurnText;
  engine::Ref<engine::Text> addSecondText;
  engine::Ref<engine::Text> descriptionText;
  // The buttons whose clicks run the handlers below (the hint and skip buttons are the objects above).
  std::vector<engine::Ref<engine::Button>> tryAgainButtons;
  engine::Ref<engine::Button> bonusTurnButton;
  engine::Ref<engine::Button> bonusSecondsButton;

  std::vector<std::string> helpStrings{"NEED A LITTLE HELP?", "STUCK?\nTRY HINT"};
  int currentHelpStringIndex = 0;
  int levelTurnBaseLosing = -1;
  int loseTurnBaseCounter = 0;

  void Show() override;

  // Button handlers.
  void Continue();
  // Back tries again, as the screen's own button does.
  bool OnBack() override;
  void ContinueWithHint();
  void SkipLevel();
  void EarnBonusTurn();
  void EarnBonusSeconds();

  void UpdateHelpText();
  void ShowContinueWithHint();
  void ShowSkipLevel();
  void OnReceiveHint();
  void ShowPopupUnlockAllTurnBaseLevel();

  void Awake() override;

 private:
  static int CurrentLevel();
  // Hides the popup and the notice after a paid second chance.
  void CloseAfterReward();
};
