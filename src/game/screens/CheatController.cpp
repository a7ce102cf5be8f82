/*
 * Counts presses of a hidden button to open a panel of test actions, and applies those to the save
 * data and the home screen. Awake adds the delay helper that OnCheatButton uses to take the count
 * back to zero, and Start wires the buttons. The level and coin handlers read their fields through
 * ParseInt, so bad text becomes a default number.
 */
#include "screens/CheatController.h"

#include <algorithm>
#include <charconv>

#include "config/GameConfig.h"
#include "framework/BaseRemoteConfigProvider.h"
#include "framework/DelayFunctionHelper.h"
#include "framework/GameMode.h"
#include "framework/ServiceProvider.h"
#include "persistence/SaveController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectSearch.h"
#include "platform/sdk/ads/AdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "screens/MainMenu.h"
#include "screens/PopupSettings.h"
#include "session/LevelController.h"

namespace {
const bool kRegistered = engine::ComponentType<CheatController>("CheatController")
                             .Field("cheatButton", &CheatController::cheatButton)
                             .Field("confirmButton", &CheatController::confirmButton)
                             .Field("levelInputField", &CheatController::levelInputField)
                             .Field("cheatPanel", &CheatController::cheatPanel)
                             .Field("coinInputField", &CheatController::coinInputField)
                             .Field("addCoinBtn", &CheatController::addCoinBtn)
                             .Field("clearCompletedTurnBase", &CheatController::clearCompletedTurnBase)
                             .Field("closeButton", &CheatController::closeButton)
                             .Field("pressCountToOpen", &CheatController::pressCountToOpen)
                             .Register();

// A missing field reads as empty text, which ParseInt turns into its fallback.
std::string FieldText(const engine::Ref<engine::InputField>& field) {
  engine::InputField* f = field.Get();
  return f ? f->text : std::string();
}
}  // namespace

int CheatController::ParseInt(const std::string& text, int fallback) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return fallback;
  const auto last = text.find_last_not_of(" \t");
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  // std::from_chars accepts a minus sign but no plus, so a leading plus is skipped here.
  if (*begin == '+') ++begin;
  int value = 0;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // The end test refuses trailing text: "12a" stops at the letter and gives the fallback. A number
  // too large for an int, or a lone "+", fails through ec.
  return ec == std::errc() && ptr == end ? value : fallback;
}

void CheatController::Awake() { delay_ = gameObject()->AddComponent<DelayFunctionHelper>(); }

void CheatController::Start() {
  // A second run would add every handler again, and one press would then add coins twice.
  if (wired_) return;
  wired_ = true;
  if (engine::Button* b = cheatButton.Get()) b->onClick.Add(this, &CheatController::OnCheatButton);
  if (engine::Button* b = confirmButton.Get()) b->onClick.Add(this, &CheatController::JumpToLevel);
  if (engine::Button* b = addCoinBtn.Get()) b->onClick.Add(this, &CheatController::AddCoin);
  if (engine::Button* b = clearCompletedTurnBase.Get())
    b->onClick.Add(this, &CheatController::ClearCompletedTurnBase);
  if (engine::Button* b = closeButton.Get()) b->onClick.Add(this, &CheatController::ClosePanel);
}

void CheatController::OnCheatButton() {
  GameConfig* config = GameConfig::Instance();
  // Only a config with the option at 0 blocks the presses; with no config they are counted.
  if (config && config->test_level_option == 0) return;
  ++currentCount;
  // Equality opens the panel at one exact count: with the default of 5, the fifth press opens it
  // and a sixth in the same window does not.
  if (currentCount == pressCountToOpen) OpenPanel();
  // Each press ends its own window: the presses must all fall within 2 s of the first.
  if (DelayFunctionHelper* delay = delay_.Get()) {
    // The delayed call keeps a handle and checks it, since the controller may be gone when the
    // window ends.
    engine::Ref<CheatController> self(this);
    delay->delayFunction(
        [self] {
          if (CheatController* c = self.Get()) c->currentCount = 0;
        },
        PRESS_WINDOW_SECONDS);
  }
}

void CheatController::OpenPanel() {
  if (engine::GameObject* panel = cheatPanel.Get()) panel->SetActive(true);
  Tessel::BaseRemoteConfigProvider* remote = Tessel::ServiceProvider::RemoteConfig();
  // A missing parameter reads as empty text, so the debugger needs an explicit "1".
  if (remote && remote->GetParameter("debug_max").value_or("") == "1")
    sdk::AdNetwork::Instance().ShowMediationDebugger();
}

bool CheatController::IsPanelOpen() const {
  engine::GameObject* panel = cheatPanel.Get();
  return panel && panel->ActiveInHierarchy();
}

void CheatController::ClosePanel() {
  if (engine::GameObject* panel = cheatPanel.Get()) panel->SetActive(false);
}

void CheatController::JumpToLevel() {
  // The lower limit of 1 keeps the clamp below valid, as std::clamp needs its high bound to be no
  // less than its low one. With 50 levels, 80 becomes 50, while -3 and unreadable text become 1.
  const int count = std::max(1, LevelController::GetTotalLevel(GameMode::Normal));
  const int level = std::clamp(ParseInt(FieldText(levelInputField), 1), 1, count);
  engine::Log::Info("CheatController: jump to level {}", level);
  SaveController::SetHighestLevel(level);
  SaveController::SetHighestMap(level);
  SaveController::LoadedSaveData().levelSaveData.lastLoopMap = level;
  SaveController::Save();
  // The popup and the menu are both optional here: with no MainMenu the new progress is already
  // saved, but play does not start.
  if (PopupSettings* settings = PopupSettings::Find()) settings->Hide();
  if (MainMenu* menu = engine::FindObjectOfType<MainMenu>()) menu->Play();
  ClosePanel();
}

void CheatController::AddCoin() {
  // Unreadable text adds 1 coin; a negative number is passed on as typed.
  SaveController::AddCoin(ParseInt(FieldText(coinInputField), 1));
  ClosePanel();
}

void CheatController::ClearCompletedTurnBase() {
  SaveController::turnBaseSaveData.completedLevels.clear();
  ClosePanel();
}
