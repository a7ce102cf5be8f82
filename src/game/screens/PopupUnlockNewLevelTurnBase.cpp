/*
 * Opens a notice and writes the level number into its text, so that Show(7) reads "Level 7 turn
 * base just unlocked!"; without a text field the popup opens with its content unchanged.
 */
#include "screens/PopupUnlockNewLevelTurnBase.h"

#include <fmt/format.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace {
const bool kRegistered = engine::ComponentType<PopupUnlockNewLevelTurnBase>("PopupUnlockNewLevelTurnBase")
                             .Base<BasePopup>()
                             .Field("contentText", &PopupUnlockNewLevelTurnBase::contentText)
                             .Register();
}  // namespace

void PopupUnlockNewLevelTurnBase::Show(int level) {
  BasePopup::Show();
  if (engine::Text* text = contentText.Get())
    text->SetText(fmt::format("Level {0} turn base just unlocked!", level));
}
