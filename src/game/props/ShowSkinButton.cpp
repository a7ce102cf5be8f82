/*
 * Connects the button on the same object to a handler that flips the panel's active state. No
 * separate open flag is kept, so the toggle stays right when other code opens or closes the panel.
 */
#include "props/ShowSkinButton.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace {
const bool kRegistered = engine::ComponentType<ShowSkinButton>("ShowSkinButton")
                             .Field("selectSkinPanel", &ShowSkinButton::selectSkinPanel)
                             .Register();
}  // namespace

void ShowSkinButton::Start() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Add(this, &ShowSkinButton::OnClick);
}

void ShowSkinButton::OnClick() {
  if (engine::GameObject* panel = selectSkinPanel.Get()) panel->SetActive(!panel->ActiveSelf());
}
