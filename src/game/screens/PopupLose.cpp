/*
 * Chooses what a lost level offers from the current play mode and carries out the player's choice.
 * Show resets the panels, turns on those of the mode and counts losses on the same turn level.
 * Retry and the second chances lead to a GameController call that restarts or skips the level. The
 * paid ones run inside the AdHelper reward callback, which holds a Ref because the popup may be
 * gone when the reward comes. The bonus flags and the hinted level are static state set before the
 * restart.
 */
#include "screens/PopupLose.h"

#include <string>

#include "analytics/AnalyticController.h"
#include "audio/SoundController.h"
#include "config/GameConfig.h"
#include "hints/HintController.h"
#include "persistence/SaveController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/AdHelper.h"
#include "screens/PopupAdNotify.h"
#include "screens/PopupUnlockAllLevelBundle.h"
#include "screens/TopCanvas.h"
#include "session/GameController.h"
#include "session/LevelController.h"
#include "skins/SkinLoader.h"

namespace {
const bool kRegistered = engine::ComponentType<PopupLose>("PopupLose")
                             .Base<BasePopup>()
                             .Field("skinDisplay", &PopupLose::skinDisplay)
                             .Field("hintButton", &PopupLose::hintButton)
                             .Field("skipLevelButton", &PopupLose::skipLevelButton)
                             .Field("adIcon", &PopupLose::adIcon)
                             .Field("levelText", &PopupLose::levelText)
                             .Field("coinText", &PopupLose::coinText)
                             .Field("helpText", &PopupLose::helpText)
                             .Field("normalPanel", &PopupLose::normalPanel)
                             .Field("newModePanel", &PopupLose::newModePanel)
                             .Field("turnBasePanel", &PopupLose::turnBasePanel)
                             .Field("timeChasePanel", &PopupLose::timeChasePanel)
                             .Field("addTurnText", &PopupLose::addTurnText)
                             .Field("addSecondText", &PopupLose::addSecondText)
                             .Field("descriptionText", &PopupLose::descriptionText)
                             .Field("tryAgainButtons", &PopupLose::tryAgainButtons)
                             .Field("bonusTurnButton", &PopupLose::bonusTurnButton)
                             .Field("bonusSecondsButton", &PopupLose::bonusSecondsButton)
                             .Register();

void SetActive(const engine::Ref<engine::GameObject>& ref, bool on) {
  if (engine::GameObject* go = ref.Get()) go->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& ref, const std::string& text) {
  if (engine::Text* t = ref.Get()) t->SetText(text);
}
void LogLevelEvent(const char* name, int level) {
  if (AnalyticController* analytics = AnalyticController::Instance())
    analytics->LogEvent(name, "level_id", level);
}
// The same event with its attribution event, for the placements the campaigns count.
void LogAttributedLevelEvent(const char* name, int level) {
  LogLevelEvent(name, level);
  AnalyticController::SendEventToAdjust(AnalyticController::GetAdjustToken(name));
}
// The free hint is on offer: the remote switch is on and the player has not used it.
bool FreeHintOnOffer() {
  GameConfig* config = GameConfig::Instance();
  return config && config->free_hint_rv && !SaveController::isFreeHintUsed;
}
// Ignores a missing button. The handler runs through a Ref, so a click that comes after the popup
// is destroyed does nothing.
void BindClick(engine::Button* button, PopupLose* popup, void (PopupLose::*handler)()) {
  if (!button) return;
  button->onClick.Add([self = engine::Ref<PopupLose>(popup), handler] {
    if (PopupLose* p = self.Get()) (p->*handler)();
  });
}
// The hint and skip fields hold whole objects so they can be shown and hidden; their clicks come
// from the Button on the same object.
engine::Button* ButtonOn(const engine::Ref<engine::GameObject>& ref) {
  engine::GameObject* go = ref.Get();
  return go ? go->GetComponent<engine::Button>() : nullptr;
}
}  // namespace

// Gives 0 without a LevelController. Static, so the reward callbacks can log the level even when
// the popup is gone.
int PopupLose::CurrentLevel() {
  LevelController* levels = LevelController::Instance();
  return levels ? levels->CurrentLevel() : 0;
}

void PopupLose::Awake() {
  for (auto& b : tryAgainButtons) BindClick(b.Get(), this, &PopupLose::Continue);
  BindClick(ButtonOn(hintButton), this, &PopupLose::ContinueWithHint);
  BindClick(ButtonOn(skipLevelButton), this, &PopupLose::SkipLevel);
  BindClick(bonusTurnButton.Get(), this, &PopupLose::EarnBonusTurn);
  BindClick(bonusSecondsButton.Get(), this, &PopupLose::EarnBonusSeconds);
}

void PopupLose::Show() {
  BasePopup::Show();
  if (SoundController* sound = SoundController::Instance()) sound->PlayLoseSound();

  const GameMode mode = LevelController::gameMode;
  const int level = CurrentLevel();
  SetText(levelText, "LEVEL " + std::to_string(level));
  if (engine::Text* t = levelText.Get()) t->gameObject()->SetActive(mode == GameMode::Normal);
  SetText(coinText, std::to_string(SaveController::coin));

  if (mode == GameMode::TurnBase) {
    // Losing turn level 7 three times counts 1, 2 and 3, and the third loss brings the offer; a
    // fourth counts 4 and does not repeat it. Losing another turn level starts again at 1, while
    // losses in other modes leave the count alone.
    if (level == levelTurnBaseLosing) {
      ++loseTurnBaseCounter;
      if (loseTurnBaseCounter == 3) ShowPopupUnlockAllTurnBaseLevel();
    } else {
      levelTurnBaseLosing = level;
      loseTurnBaseCounter = 1;
    }
  }

  // All four go off first, since the last loss shown here may have been in another mode.
  SetActive(normalPanel, false);
  SetActive(newModePanel, false);
  SetActive(turnBasePanel, false);
  SetActive(timeChasePanel, false);

  GameConfig* config = GameConfig::Instance();
  if (mode == GameMode::Normal) {
    SetActive(normalPanel, true);
    UpdateHelpText();
    // With a hint already on, skipping the level takes the place of the hint button; each of the
    // two calls shows one button and hides the other.
    if (HintController::IsHinting())
      ShowSkipLevel();
    else
      ShowContinueWithHint();
    // ContinueWithHint makes the same check, so the icon is hidden when a tap would give the hint
    // without an ad.
    SetActive(adIcon, !FreeHintOnOffer());
    return;
  }
  SetActive(newModePanel, true);
  SkinLoader::ShowWornSkin(skinDisplay.Get());
  if (mode == GameMode::TimeChase) {
    SetActive(timeChasePanel, true);
    // Without a configuration the texts say 5 seconds here and 3 turns in the turn mode below. The
    // number goes into the texts only: EarnBonusSeconds sets a flag that carries no amount.
    const std::string n = std::to_string(config ? config->addSecondModeTimeChaseRvNum : 5);
    SetText(addSecondText, "<color=#FFF200>+" + n + "</color>  seconds");
    SetText(descriptionText, "Try again with " + n + " seconds bonus");
  } else if (mode == GameMode::TurnBase) {
    SetActive(turnBasePanel, true);
    const std::string n = std::to_string(config ? config->addTurnModeTurnBaseRvNum : 3);
    SetText(addTurnText, "<color=#FFF200>+" + n + "</color> turns");
    SetText(descriptionText, "Try again with " + n + " extra moves bonus");
  }
}

void PopupLose::UpdateHelpText() {
  if (helpStrings.empty()) return;
  // The index is a public field and may not fit a replaced list, so it goes back to 0 when out of
  // range.
  if (currentHelpStringIndex < 0 || currentHelpStringIndex >= static_cast<int>(helpStrings.size()))
    currentHelpStringIndex = 0;
  SetText(helpText, helpStrings[static_cast<size_t>(currentHelpStringIndex)]);
  // Moves on for the next normal-mode loss and wraps: with the two default texts the index goes 0,
  // 1, 0.
  currentHelpStringIndex = (currentHelpStringIndex + 1) % static_cast<int>(helpStrings.size());
}

void PopupLose::ShowContinueWithHint() {
  SetActive(hintButton, true);
  SetActive(skipLevelButton, false);
}

void PopupLose::ShowSkipLevel() {
  SetActive(hintButton, false);
  SetActive(skipLevelButton, true);
}

void PopupLose::ShowPopupUnlockAllTurnBaseLevel() { PopupUnlockAllLevelBundle::OfferIfLocked(); }

void PopupLose::Continue() {
  GameController* game = GameController::Instance();
  if (!game) return;
  GameConfig* config = GameConfig::Instance();
  game->ShowHintButtonEffect(true);
  // The argument is true unless a configuration is present and has Int_before_screen set; the
  // reward handlers below pass false.
  game->RestartLevel(!(config && config->Int_before_screen));
  // Only the two special modes log a retry; a normal one logs nothing here.
  if (LevelController::gameMode == GameMode::TimeChase)
    LogLevelEvent("try_again_chase_lose_screen", CurrentLevel());
  if (LevelController::gameMode == GameMode::TurnBase)
    LogLevelEvent("try_again_challenges_lose_screen", CurrentLevel());
}

void PopupLose::ContinueWithHint() {
  if (FreeHintOnOffer()) {
    // Spent before the hint is given, so the next FreeHintOnOffer is false and later hints go
    // through AdHelper.
    SaveController::SetFreeHintUsed();
    OnReceiveHint();
    return;
  }
  engine::Ref<PopupLose> self = this;
  AdHelper::ShowRewardAds([self] {
    PopupLose* popup = self.Get();
    // Logged even if the popup has been destroyed, whereas the hint and its restart need the
    // popup.
    LogAttributedLevelEvent("Hint_RV_lose_screen", CurrentLevel());
    if (popup) popup->OnReceiveHint();
  });
}

void PopupLose::OnReceiveHint() {
  CloseAfterReward();
  // Set before the restart, so the level is already marked when RestartLevel runs.
  HintController::hintingLevel = CurrentLevel();
  if (GameController* game = GameController::Instance()) game->RestartLevel(false);
}

void PopupLose::CloseAfterReward() {
  Hide();
  if (PopupAdNotify* notify = PopupAdNotify::Instance()) notify->OnSuccess();
}

void PopupLose::SkipLevel() {
  engine::Ref<PopupLose> self = this;
  AdHelper::ShowRewardAds([self] {
    // Logged before the skip, so the event carries the lost level and not one that SkipLevel may
    // move to.
    LogAttributedLevelEvent("skip_level_RV", CurrentLevel());
    if (PopupLose* popup = self.Get()) popup->CloseAfterReward();
    // Outside the popup check, so the level is still skipped when the popup is gone.
    if (GameController* game = GameController::Instance()) game->SkipLevel();
  });
}

void PopupLose::EarnBonusTurn() {
  engine::Ref<PopupLose> self = this;
  AdHelper::ShowRewardAds([self] {
    if (PopupLose* popup = self.Get()) popup->CloseAfterReward();
    // Set before the restart, so the flag is in place when RestartLevel runs, with or without the
    // popup.
    GameController::isBonusTurn = true;
    if (GameController* game = GameController::Instance()) game->RestartLevel(false);
    LogLevelEvent("Bonus_RV_TurnBase", CurrentLevel());
    LogLevelEvent("challenge_RV_lose_screen", CurrentLevel());
  });
}

void PopupLose::EarnBonusSeconds() {
  engine::Ref<PopupLose> self = this;
  AdHelper::ShowRewardAds([self] {
    if (PopupLose* popup = self.Get()) popup->CloseAfterReward();
    // The same order as in EarnBonusTurn: close, set the flag, restart, then log.
    GameController::isBonusSeconds = true;
    if (GameController* game = GameController::Instance()) game->RestartLevel(false);
    LogLevelEvent("Bonus_RV_TimeChase", CurrentLevel());
    LogLevelEvent("chase_RV_chase_screen", CurrentLevel());
  });
}

bool PopupLose::OnBack() {
  Continue();
  return true;
}
