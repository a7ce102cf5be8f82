/*
 * Shows the skin button when a scene loads and clears it, together with the skin panel, when the
 * character moves. The showing is driven by the level controller's onLoadScene event, whereas
 * hiding is left to callers.
 */
#include "session/GUIController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "session/LevelController.h"

namespace {
const bool kRegistered = engine::ComponentType<GUIController>("GUIController")
                             .Field("skinButton", &GUIController::skinButton)
                             .Field("selectSkinPanel", &GUIController::selectSkinPanel)
                             .Register();
}  // namespace

void GUIController::OnSingletonAwake() { Subscribe(); }

// The level controller of the same scene may wake after this one; Start tries again.
void GUIController::Start() { Subscribe(); }

void GUIController::Subscribe() {
  // Makes the two attempts from awake and Start safe to repeat: one subscription at most, and only
  // for the instance that is the singleton.
  if (subscribed_ || Instance() != this) return;
  if (LevelController* levels = LevelController::Instance()) {
    levels->onLoadScene.Add(this, &GUIController::ShowSkinButton);
    subscribed_ = true;
  }
}

void GUIController::OnSingletonDestroy() {
  // The level controller may be destroyed first, so it is looked up again before removal.
  if (LevelController* levels = LevelController::Instance(); levels && subscribed_)
    levels->onLoadScene.Remove(this, &GUIController::ShowSkinButton);
}

void GUIController::ShowSkinButton() {
  if (engine::GameObject* button = skinButton.Get()) button->SetActive(true);
}

void GUIController::HideSkinButton() {
  if (engine::GameObject* button = skinButton.Get()) button->SetActive(false);
}

void GUIController::OnMCMove() {
  engine::GameObject* button = skinButton.Get();
  engine::GameObject* panel = selectSkinPanel.Get();
  // Both references are needed: if either is missing, neither object is touched.
  if (!button || !panel) return;
  button->SetActive(false);
  panel->SetActive(false);
}
