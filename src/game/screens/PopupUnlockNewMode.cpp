/*
 * Announces a newly opened mode and can start it on the spot. Show stores the mode and level, and
 * turns on the panel that belongs to the mode. The play handlers then write the chosen mode and
 * level into the shared state of LevelController and SaveController before StartCurrentMode
 * reloads the level scene. Refusing only closes the popup and logs which mode was turned down.
 */
#include "screens/PopupUnlockNewMode.h"

#include <fmt/format.h>

#include "analytics/AnalyticController.h"
#include "audio/SoundController.h"
#include "config/GameConfig.h"
#include "persistence/SaveController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/TopCanvas.h"
#include "session/LevelController.h"

namespace {
const bool kRegistered = engine::ComponentType<PopupUnlockNewMode>("PopupUnlockNewMode")
                             .Base<BasePopup>()
                             .Field("modeTurnBase", &PopupUnlockNewMode::modeTurnBase)
                             .Field("modeTimeChase", &PopupUnlockNewMode::modeTimeChase)
                             .Field("turnBasePricePanel", &PopupUnlockNewMode::turnBasePricePanel)
                             .Field("turnBaseFreePanel", &PopupUnlockNewMode::turnBaseFreePanel)
                             .Field("costPlayTurnBase", &PopupUnlockNewMode::costPlayTurnBase)
                             .Field("turnBaseTitle", &PopupUnlockNewMode::turnBaseTitle)
                             .Field("playTurnBaseButton", &PopupUnlockNewMode::playTurnBaseButton)
                             .Field("playTimeChaseButton", &PopupUnlockNewMode::playTimeChaseButton)
                             .Field("noThanksButtons", &PopupUnlockNewMode::noThanksButtons)
                             .Register();

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

// Without a config the cost is 0, which the rest of the popup treats as free.
int CostOf(int level) {
  GameConfig* config = GameConfig::Instance();
  return config ? config->GetCostUnlockTurnBaseLevel(level) : 0;
}
}  // namespace

PopupUnlockNewMode* PopupUnlockNewMode::Instance() {
  TopCanvas* top = TopCanvas::Instance();
  return top ? top->popupUnlockNewMode.Get() : nullptr;
}

void PopupUnlockNewMode::Awake() {
  if (engine::Button* b = playTurnBaseButton.Get()) b->onClick.Add(this, &PopupUnlockNewMode::PlayTurnBase);
  if (engine::Button* b = playTimeChaseButton.Get()) b->onClick.Add(this, &PopupUnlockNewMode::PlayTimeChase);
  for (const auto& ref : noThanksButtons)
    if (engine::Button* b = ref.Get()) b->onClick.Add(this, &PopupUnlockNewMode::HideFromNoThanks);
}

void PopupUnlockNewMode::Show(GameMode mode, int level) {
  // Kept for HideFromNoThanks, which needs the mode to choose its event.
  gameMode = mode;
  level_ = level;
  if (SoundController* sound = SoundController::Instance()) sound->Play(sound->unlockNewMode);
  BasePopup::Show();
  // Both panels go off first because the popup is reused and may still show the mode of its last
  // opening. A mode other than these two leaves both off.
  SetActive(modeTurnBase, false);
  SetActive(modeTimeChase, false);
  const int cost = CostOf(level);
  if (engine::Text* text = costPlayTurnBase.Get()) text->SetText(std::to_string(cost));
  if (engine::Text* text = turnBaseTitle.Get()) text->SetText(fmt::format("Challenge {0}", level));
  // Exactly one of the two panels shows: a cost of 50 gives the price panel, a cost of 0 the free
  // one.
  SetActive(turnBasePricePanel, cost != 0);
  SetActive(turnBaseFreePanel, cost == 0);
  if (mode == GameMode::TurnBase) SetActive(modeTurnBase, true);
  if (mode == GameMode::TimeChase) SetActive(modeTimeChase, true);
}

void PopupUnlockNewMode::LogWithLevel(const char* eventName) {
  // The level logged is the player's highest level, not the level being announced.
  if (AnalyticController* analytics = AnalyticController::Instance())
    analytics->LogEvent(eventName, "level", SaveController::highestLevel);
}

void PopupUnlockNewMode::StartCurrentMode() {
  if (LevelController* levels = LevelController::Instance()) {
    // The old level scene is unloaded before Init sets up the next one.
    levels->UnloadCurrentLevelScene();
    levels->Init();
  }
}

void PopupUnlockNewMode::PlayTurnBase() {
  LogWithLevel("challenge_pop_up_play");
  const int cost = CostOf(1);
  // Checked before anything changes, so a refused purchase leaves coins, unlocks and the current
  // mode as they were.
  if (!SaveController::CanBuy(cost)) {
    if (TopCanvas* top = TopCanvas::Instance()) top->ShowToast("Not enough coin");
    return;
  }
  // A free challenge skips the payment altogether.
  if (cost > 0) SaveController::MinusCoin(cost);
  SaveController::turnBaseSaveData.UnlockLevel(1);
  // StartCurrentMode takes no arguments, so mode and selected level have to be in place before it
  // runs.
  LevelController::gameMode = GameMode::TurnBase;
  SaveController::selectedTurnBaseLevel = 1;
  StartCurrentMode();
  Hide();
}

void PopupUnlockNewMode::PlayTimeChase() {
  LogWithLevel("chase_pop_up_play");
  LevelController::gameMode = GameMode::TimeChase;
  // Records level 1 as the highest of the timed chase, again ahead of the scene swap.
  SaveController::SetHighestGameModeLevel(GameMode::TimeChase, 1);
  StartCurrentMode();
  Hide();
}

void PopupUnlockNewMode::HideFromNoThanks() {
  Hide();
  // Any mode other than TimeChase is logged as a refused challenge.
  LogWithLevel(gameMode == GameMode::TimeChase ? "chase_pop_up_no_thanks" : "challenge_pop_up_no_thanks");
}
