/*
 * Adds a click handler that looks up the sound controller at click time, so a click without a
 * controller is simply silent.
 */
#include "widgets/ButtonSound.h"

#include "audio/SoundController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"

namespace {
const bool kRegistered = engine::ComponentType<ButtonSound>("ButtonSound").Register();
}  // namespace

void ButtonSound::Start() {
  auto* button = GetComponent<engine::Button>();
  if (!button) return;
  button->onClick.Add([] {
    if (SoundController* sound = SoundController::Instance()) sound->PlayButtonSound();
  });
}
