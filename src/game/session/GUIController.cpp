#include "session/GUIController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "session/LevelController.h"

engine::Ref<GUIController> GUIController::instance_;

namespace {
const bool kRegistered = engine::ComponentType<GUIController>("GUIController")
                             .Field("skinButton", &GUIController::skinButton)
                             .Field("selectSkinPanel", &GUIController::selectSkinPanel)
                             .Register();
}  // namespace

GUIController* GUIController::Instance() { return instance_.Get(); }

void GUIController::Awake() {
  if (GUIController* current = instance_.Get(); current && current != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
  Subscribe();
}

// The level controller of the same scene may wake after this one; Start tries again.
void GUIController::Start() { Subscribe(); }

void GUIController::Subscribe() {
  if (subscribed_ || instance_.Get() != this) return;
  if (LevelController* levels = LevelController::Instance()) {
    levels->onLoadScene.Add(this, &GUIController::ShowSkinButton);
    subscribed_ = true;
  }
}

void GUIController::OnDestroy() {
  if (LevelController* levels = LevelController::Instance(); levels && subscribed_)
    levels->onLoadScene.Remove(this, &GUIController::ShowSkinButton);
  if (instance_.Get() == this) instance_.Reset();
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
  if (!button || !panel) return;
  button->SetActive(false);
  panel->SetActive(false);
}
