/*
 * Carries the player between the home scene and the city scene, and relays coin events out of the
 * city. LoadBuildingModule stores the entry values and registers OnSceneLoaded, which hands them
 * to the controller found in the new scene. ReturnToGameScene undoes this: it restores sound,
 * detaches the relays, drops the scene handler, flushes the city's data and loads the home scene.
 * The two query functions work from the configuration and saved data alone, so they need no city
 * scene.
 */
#include "city/BuildingModule.h"

#include <algorithm>
#include <exception>

#include "audio/SoundController.h"
#include "city/BuildingModuleConfigHelper.h"
#include "city/BuildingModuleController.h"
#include "city/BuildingModuleUserData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectSearch.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/StaticResets.h"
#include "widgets/InternetConnectionPopup.h"

namespace Tessel::CityBuildingModule {
namespace {

const bool kReset = engine::StaticResets::Add("BuildingModule", [] { BuildingModule::ResetStatics(); });

// Handler ids from Delegate::Add, needed to remove the same handlers later; 0 means nothing is
// registered.
uint64_t earnedForward = 0;
uint64_t spentForward = 0;
uint64_t sceneHandler = 0;

BuildingModuleController* FindController() {
  return engine::FindObjectOfType<BuildingModuleController>(true);
}

void DetachForwards() {
  if (BuildingModuleController* controller = FindController()) {
    controller->CoinsEarned.Remove(earnedForward);
    controller->CoinsSpent.Remove(spentForward);
  }
  earnedForward = spentForward = 0;
}

}  // namespace

void BuildingModule::ResetStatics() {
  IsInited = false;
  OpenedLevelsNum = 0;
  CoinsAtEntry = 0;
  CoinsEarned = {};
  CoinsSpent = {};
  earnedForward = spentForward = 0;
  sceneHandler = 0;
}

void BuildingModule::LoadBuildingModule(int ingameCoinsNum, int openedLevelsNum) {
  IsInited = true;
  if (SoundController* sound = SoundController::Instance()) sound->Mute();
  auto& scenes = engine::Engine::Current().Scenes();
  // A second entry without a return keeps the existing handler, so OnSceneLoaded does not run
  // twice for one scene.
  if (!sceneHandler) sceneHandler = scenes.sceneLoaded.Add(&BuildingModule::OnSceneLoaded);
  // The offline notice of the city screens: made once, it outlives the scenes; its back button leaves.
  using Orvane::Editor::Controller::TimeAPI::InternetConnectionPopup;
  InternetConnectionPopup::SetLeaveCity([] { BuildingModule::ReturnToGameScene(false); });
  if (!engine::FindObjectOfType<InternetConnectionPopup>(true) && engine::Resources::Exists(OFFLINE_NOTICE))
    engine::Resources::Instantiate(OFFLINE_NOTICE);
  CoinsAtEntry = std::max(0, ingameCoinsNum);
  OpenedLevelsNum = openedLevelsNum;
  scenes.LoadSceneAsync(SCENE_NAME);
}

// Runs for each scene loaded while the handler is registered; a scene without a city controller is
// ignored.
void BuildingModule::OnSceneLoaded(engine::Scene*, engine::LoadSceneMode) {
  const IslandsConfig* config = BuildingModuleConfigHelper::LoadConfig();
  BuildingModuleController* controller = FindController();
  if (!controller) return;
  if (!config) {
    // Neither the remote nor the local text gave a configuration: the city cannot open.
    engine::Log::Error("City: no islands configuration, back to the home screen");
    ReturnToGameScene(false);
    return;
  }
  controller->AsyncInitialization(*config, CoinsAtEntry, OpenedLevelsNum);
  // The controller's delegates belong to the scene, while the module's are static, so listeners
  // outside the city can subscribe to the module once.
  earnedForward = controller->CoinsEarned.Add([](int n) { BuildingModule::CoinsEarned.Invoke(n); });
  spentForward = controller->CoinsSpent.Add([](int n) { BuildingModule::CoinsSpent.Invoke(n); });
}

void BuildingModule::ReturnToGameScene(bool /*startLevelAfterReturn*/) {
  IsInited = false;
  if (SoundController* sound = SoundController::Instance()) sound->UnMute();
  // Must come before the home scene is loaded, because the controller is looked up among the
  // objects that exist now.
  DetachForwards();
  engine::Engine* engine = engine::Engine::TryCurrent();
  if (!engine) return;
  if (sceneHandler) engine->Scenes().sceneLoaded.Remove(sceneHandler);
  // Clearing the id lets the next entry register the handler again.
  sceneHandler = 0;
  BuildingModuleUserData::Flush();
  engine->Scenes().LoadScene(HOME_SCENE_NAME);
}

bool BuildingModule::AnyUpgradeAvailable(int coinsCount, int ingameLevel) {
  const IslandsConfig* config = BuildingModuleConfigHelper::LoadConfig();
  if (!config) return false;
  const int level = BuildingModuleUserData::LevelNum();
  // Tells whether some rung above the bought one can be had, not just the next one. With three
  // rungs and bought = 0, rungs 1 and 2 are tried; with bought = 2 nothing is left. An empty
  // ladder with bought = -1 also ends here, since -1 >= 0 - 1.
  auto anyRung = [&](const std::vector<UpgradeData>& ladder, int bought) {
    if (bought >= static_cast<int>(ladder.size()) - 1) return false;
    for (size_t k = static_cast<size_t>(std::max(bought + 1, 0)); k < ladder.size(); ++k) {
      const UpgradeData& rung = ladder[k];
      // Ladder rungs are gated by the city's own level, while the special building below is gated
      // by the main game's level. An RV rung ignores the coin price.
      if (level >= rung.UnlockLevel &&
          (rung.UpgradePurchaseType == UpgradeData::PurchaseType::RV || rung.CoinsPrice <= coinsCount))
        return true;
    }
    return false;
  };
  for (size_t i = 0; i < config->Islands.size(); ++i) {
    const int island = static_cast<int>(i);
    const UpgradeData* special = SpecialBuilding(*config, island);
    if (special && ingameLevel >= special->UnlockLevel) return true;
    const auto& spots = config->Islands[i].BuildingSpotsData;
    for (size_t j = 0; j < spots.size(); ++j) {
      const int spot = static_cast<int>(j);
      if (anyRung(spots[j].HouseUpgrades, BuildingModuleUserData::GetBuildingSpotHouseLevel(island, spot)) ||
          anyRung(spots[j].DecorationUpgrades,
                  BuildingModuleUserData::GetBuildingSpotDecorationLevel(island, spot)))
        return true;
    }
  }
  return false;
}

engine::DateTime BuildingModule::GetNextAvailableCoinsRewardTime() {
  engine::DateTime earliest = engine::DateTime::MaxValue();
  const IslandsConfig* config = BuildingModuleConfigHelper::LoadConfig();
  if (!config) return earliest;
  try {
    for (size_t i = 0; i < config->Islands.size(); ++i)
      for (size_t j = 0; j < config->Islands[i].BuildingSpotsData.size(); ++j) {
        const int island = static_cast<int>(i), spot = static_cast<int>(j);
        // A negative house level means nothing is built on the spot, so it has no reward timer to
        // ask for.
        if (BuildingModuleUserData::GetBuildingSpotHouseLevel(island, spot) < 0) continue;
        earliest = std::min(
            earliest, BuildingModuleUserData::GetNextRewardTime(island, spot, config->RewardMinutesInterval));
      }
  } catch (const std::exception& e) {
    engine::Log::Warning("City reward times: {}", e.what());
  }
  return earliest;
}

}  // namespace Tessel::CityBuildingModule
