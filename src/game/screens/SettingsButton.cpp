/*
 * Hooks the click of the button on its own object when it wakes. The settings popup is looked up
 * at each click, so no reference is held between clicks, and a missing popup only logs a warning.
 */
#include "screens/SettingsButton.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "screens/PopupSettings.h"

namespace {
const bool kRegistered = engine::ComponentType<SettingsButton>("SettingsButton").Register();
}  // namespace

void SettingsButton::Awake() {
  if (engine::Button* button = GetComponent<engine::Button>())
    button->onClick.Add(this, &SettingsButton::Open);
}

void SettingsButton::Open() {
  if (PopupSettings* settings = PopupSettings::Find())
    settings->Show();
  else
    engine::Log::Warning("SettingsButton: this scene has no settings screen");
}
