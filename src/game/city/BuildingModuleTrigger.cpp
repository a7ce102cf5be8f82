/*
 * Decides which of two home-screen marks is lit. Each enable starts a coroutine that waits for the
 * configuration fetch and then applies the state from the city feature's two answers, switched on
 * and unlocked.
 */
#include "city/BuildingModuleTrigger.h"

#include "city/CityFeature.h"
#include "config/GameConfig.h"
#include "persistence/SaveController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace {
const bool kRegistered = engine::ComponentType<BuildingModuleTrigger>("BuildingModuleTrigger")
                             .Field("comingSoon", &BuildingModuleTrigger::comingSoon)
                             .Field("activationIcon", &BuildingModuleTrigger::activationIcon)
                             .Register();
using Tessel::CityBuildingModule::CityFeature;

void SetActive(const engine::Ref<engine::GameObject>& ref, bool on) {
  if (engine::GameObject* go = ref.Get()) go->SetActive(on);
}
}  // namespace

void BuildingModuleTrigger::Hide() {
  SetActive(comingSoon, false);
  SetActive(activationIcon, false);
}

void BuildingModuleTrigger::OnEnable() {
  // Without this stop, a second enable during the wait would leave two checks running.
  if (check_) StopCoroutine(check_);
  check_ = StartCoroutine(Check());
}

engine::Coroutine BuildingModuleTrigger::Check() {
  co_await engine::WaitUntil([] {
    GameConfig* config = GameConfig::Instance();
    // A missing configuration object counts as not ready, so the wait goes on.
    return config && config->IsFetchComplete();
  });
  Apply();
}

void BuildingModuleTrigger::Apply() {
  if (!CityFeature::Enabled()) {
    Hide();
    return;
  }
  SaveController::LoadedSaveData();  // the profile is loaded (or created) before H is read
  const bool open = CityFeature::Unlocked();
  // One flag drives both marks, so they are never lit together here.
  SetActive(activationIcon, open);
  SetActive(comingSoon, !open);
}
