#pragma once
// The testers' hidden panel on the home screen: quick presses of a hidden button open it (when
// the configuration allows testing); it jumps the campaign to a level and starts play, adds
// coins, clears the completed challenges, and can show the ad mediation's debugger.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class InputField;
}  // namespace engine
class DelayFunctionHelper;

class CheatController : public engine::Component {
 public:
  static constexpr float PRESS_WINDOW_SECONDS = 2.f;  // game time

  engine::Ref<engine::Button> cheatButton;
  engine::Ref<engine::Button> confirmButton;
  engine::Ref<engine::InputField> levelInputField;
  engine::Ref<engine::GameObject> cheatPanel;
  engine::Ref<engine::InputField> coinInputField;
  engine::Ref<engine::Button> addCoinBtn;
  engine::Ref<engine::Button> clearCompletedTurnBase;
  engine::Ref<engine::Button> closeButton;
  int pressCountToOpen = 5;
  int currentCount = 0;

  void OnCheatButton();
  void JumpToLevel();
  void AddCoin();
  void ClearCompletedTurnBase();
  void ClosePanel();
  bool IsPanelOpen() const;

  // An integer as typed (surrounding spaces allowed); `fallback` for anything else.
  static int ParseInt(const std::string& text, int fallback);

  void Awake() override;
  void Start() override;

 private:
  void OpenPanel();
  engine::Ref<DelayFunctionHelper> delay_;
  bool wired_ = false;
};
