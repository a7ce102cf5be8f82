/*
 * Connects three switches and a close button to the player's settings. Start puts the saved states
 * into the switches and then attaches the handlers; from then on each handler flips its setting,
 * reads the new state back and passes it to Report, which saves the profile and logs the matching
 * event. Sound and music go through SoundController when there is one, and otherwise straight to
 * the saved flags.
 */
#include "screens/PopupSettings.h"

#include "analytics/AnalyticController.h"
#include "audio/SoundController.h"
#include "persistence/SaveController.h"
#include "platform/device/Haptics.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectSearch.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "widgets/SliderButton.h"

namespace {
const bool kRegistered = engine::ComponentType<PopupSettings>("PopupSettings")
                             .Field("audioSliderButton", &PopupSettings::audioSliderButton)
                             .Field("musicSliderButton", &PopupSettings::musicSliderButton)
                             .Field("vibraSliderButton", &PopupSettings::vibraSliderButton)
                             .Field("closeButton", &PopupSettings::closeButton)
                             .Register();

SettingData& Settings() { return SaveController::LoadedSaveData().GetSettingData(); }
SLIDER_STATE StateOf(bool on) { return on ? SLIDER_STATE::ON : SLIDER_STATE::OFF; }

// A switch is kept in the profile at once, so it holds even when the game is killed.
void Report(bool on, const char* enabled, const char* disabled) {
  // Saving comes first and does not depend on analytics, so the choice is kept even when there is
  // no controller to log it.
  SaveController::Save();
  if (AnalyticController* analytics = AnalyticController::Instance())
    analytics->LogEvent(on ? enabled : disabled);
}
}  // namespace

PopupSettings* PopupSettings::Find() {
  for (PopupSettings* popup : engine::FindObjectsOfType<PopupSettings>(true)) return popup;
  return nullptr;
}

void PopupSettings::Show() {
  BasePopup::Show();
  transform()->SetAsLastSibling();
}

void PopupSettings::Start() { WireSwitches(); }

void PopupSettings::WireSwitches() {
  // A second pass would add another Hide to the close button and set the switches again.
  if (wired_) return;
  wired_ = true;
  // States first, callbacks after: opening the screen changes nothing.
  if (SliderButton* s = audioSliderButton.Get()) {
    s->SetState(StateOf(SoundController::isSFXOn()));
    // The handlers are static and work on shared settings, so the switch needs no pointer back to
    // this popup.
    s->onStateSwitch = &PopupSettings::OnSound;
  }
  if (SliderButton* s = musicSliderButton.Get()) {
    s->SetState(StateOf(SoundController::isBGMOn()));
    s->onStateSwitch = &PopupSettings::OnMusic;
  }
  if (SliderButton* s = vibraSliderButton.Get()) {
    s->SetState(StateOf(Settings().isVibrateOn));
    s->onStateSwitch = &PopupSettings::OnVibration;
  }
  if (engine::Button* close = closeButton.Get())
    close->onClick.Add(static_cast<BasePopup*>(this), &BasePopup::Hide);
}

void PopupSettings::OnSound() {
  // Exactly one of the two branches flips the flag; doing both would switch the sound back to
  // where it was.
  if (SoundController* sound = SoundController::Instance())
    sound->SwitchSFX();
  else
    Settings().isSfxOn = !Settings().isSfxOn;
  // Read after the flip, so the event names the state the player has just chosen.
  Report(SoundController::isSFXOn(), "sound_enable", "sound_disable");
}

void PopupSettings::OnMusic() {
  if (SoundController* sound = SoundController::Instance())
    sound->SwitchBGM();
  else
    Settings().isBgmOn = !Settings().isBgmOn;
  Report(SoundController::isBGMOn(), "music_enable", "music_disable");
}

void PopupSettings::OnVibration() {
  Settings().isVibrateOn = !Settings().isVibrateOn;
  // The saved flag is flipped first and then handed on, so the device setting and the profile
  // agree.
  engine::Haptics::SetEnabled(Settings().isVibrateOn);
  Report(Settings().isVibrateOn, "vibration_enable", "vibration_disable");
}
