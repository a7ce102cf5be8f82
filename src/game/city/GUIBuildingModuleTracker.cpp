/*
 * Switches four optional marks between two screens by following its own enabling and disabling.
 * Enabling hides the gameplay marks and, if the city feature is on, picks one win-screen mark from
 * the player's progress. Disabling hides the win marks and picks the gameplay mark instead.
 */
#include "city/GUIBuildingModuleTracker.h"

#include "city/CityFeature.h"
#include "framework/ServiceProvider.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace {
using Self = GUIBuildingModuleTracker;
const bool kRegistered = engine::ComponentType<Self>("GUIBuildingModuleTracker")
                             .Field("comingSoonInGame", &Self::comingSoonInGame)
                             .Field("activationIconInGame", &Self::activationIconInGame)
                             .Field("comingSoonWin", &Self::comingSoonWin)
                             .Field("activationIconWin", &Self::activationIconWin)
                             .Register();
using Tessel::CityBuildingModule::CityFeature;

void SetActive(const engine::Ref<engine::GameObject>& ref, bool on) {
  if (engine::GameObject* go = ref.Get()) go->SetActive(on);
}
}  // namespace

void GUIBuildingModuleTracker::OnEnable() {
  SetActive(comingSoonInGame, false);
  SetActive(activationIconInGame, false);
  if (!CityFeature::Enabled()) return;
  const int u = CityFeature::UnlockLevel(), passed = CityFeature::PassedLevels();
  SetActive(activationIconWin, u < passed);
  SetActive(comingSoonWin, u >= passed);
}

void GUIBuildingModuleTracker::OnDisable() {
  // Both gameplay marks must still exist; if either is gone, for example during teardown, nothing
  // is changed.
  if (!comingSoonInGame.Get() || !activationIconInGame.Get()) return;
  // The switch is consulted only when the remote config service exists; without it the choice goes
  // straight to the level rule.
  if (Tessel::ServiceProvider::RemoteConfig() && !CityFeature::Enabled()) {
    SetActive(comingSoonInGame, false);
    SetActive(activationIconInGame, false);
    return;
  }
  // Unlock level 4 and highest level 5 give 4 >= 4, so the activation icon shows.
  const bool open = CityFeature::Unlocked();
  SetActive(activationIconInGame, open);
  SetActive(comingSoonInGame, !open);
  SetActive(comingSoonWin, false);
  SetActive(activationIconWin, false);
}
