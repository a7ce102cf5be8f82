/*
 * Handles a one-time purchase for each island and puts up the building that goes with it.
 * Initialize has to come first: it stores the upgrade manager and island index the other methods
 * use, and restores a saved purchase. Upgrade then asks the manager, saves the purchase, creates
 * the building and tells the listeners. The badges go up while the building can be had and are
 * cleared by the purchase.
 */
#include "city/SpecialBuildingSpot.h"

#include "city/BuildingModule.h"
#include "city/BuildingModuleUpgradeManager.h"
#include "city/BuildingModuleUserData.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"

namespace Tessel::CityBuildingModule {
namespace {
const bool kRegistered =
    engine::ComponentType<SpecialBuildingSpot>("SpecialBuildingSpot")
        .Base<BuildingSpotBase>()
        .Field("_particlesHolder", &SpecialBuildingSpot::_particlesHolder)
        .Field("_frame", &SpecialBuildingSpot::_frame)
        .Field("_zoomOutCameraXPositionOffset", &SpecialBuildingSpot::_zoomOutCameraXPositionOffset)
        .Register();
}

int SpecialBuildingSpot::LevelsUnlocked() const { return BuildingModule::OpenedLevelsNum; }
int SpecialBuildingSpot::LevelsRequired() const {
  // Reads 0 until Initialize has supplied a manager.
  return _upgradeManager ? _upgradeManager->GetSpecialBuidingRequiredLevels(_islandIndex) : 0;
}

engine::GameObject* SpecialBuildingSpot::CreateBuilding() {
  // The manager is used without a check, so it must be set before this is called. An empty path
  // and a failed instantiation are both logged and return null.
  const std::string path = _upgradeManager->GetSpecialBildingSpotGameObject(_islandIndex);
  engine::GameObject* building = path.empty() ? nullptr : engine::Resources::Instantiate(path, transform());
  if (!building) engine::Log::Error("City island {}: no special building \"{}\"", _islandIndex, path);
  return building;
}

void SpecialBuildingSpot::Initialize(std::shared_ptr<BuildingModuleUpgradeManager> upgradeManager,
                                     int islandIndex) {
  _upgradeManager = std::move(upgradeManager);
  _islandIndex = islandIndex;
  _buildingSpotIndex = 0;
  _purchased = BuildingModuleUserData::GetSpecialBuildingSpotPurchased(islandIndex);
  if (_purchased) {
    DecorationLevel = 0;
    // The building templates stand at a scale of 0.3, so this settles them where a purchase puts them.
    if (engine::GameObject* building = CreateBuilding())
      engine::Tweens::ScaleY(building->transform(), 0.3f, 0.5f);
    if (engine::GameObject* frame = _frame.Get()) frame->SetActive(false);
  } else {
    DecorationLevel = -1;
  }
  CheckUpgradeAvailable();
}

void SpecialBuildingSpot::CheckUpgradeAvailable() {
  // This only raises badges; taking them down is left to Upgrade.
  if (!_upgradeManager || _purchased || !_upgradeManager->SpecialBuildingSpotUpgradeAvailable(_islandIndex))
    return;
  SetBadge(_newBuildingReadyBadge, true);
  SetBadge(_upgradeReadyBadge, true);
}

bool SpecialBuildingSpot::BuildingSpotUpgradeAvailableAndCanBePurchased(UpgradeData::UpgradeType) {
  return _upgradeManager && _upgradeManager->SpecialBuildingSpotUpgradeAvailable(_islandIndex);
}

bool SpecialBuildingSpot::Upgrade(const UpgradeData& upgradeData) {
  if (engine::GameObject* frame = _frame.Get()) frame->SetActive(false);
  // A second call after the purchase stops here with false, so the listeners hear of a purchase
  // once.
  if (!_upgradeManager || _purchased || !_upgradeManager->BuildingSpotDecorationUpgradeAvailable(*this))
    return false;
  _purchased = true;
  // The purchase is saved and flushed before the building is created, so it is kept even if the
  // template cannot be instantiated.
  BuildingModuleUserData::SetSpecialBuildingSpotPurchased(_islandIndex, true);
  BuildingModuleUserData::Flush();
  CreateBuilding();
  // Goes from -1 to 0, the same level Initialize gives a spot that was bought earlier.
  ++DecorationLevel;
  if (engine::GameObject* holder = _particlesHolder.Get())
    for (auto* ps : holder->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Play();
  // Listeners run last of the main steps, when the building and the new level are already in
  // place.
  SpecialBuildingPurchased.Invoke(transform(), upgradeData);
  SetBadge(_newBuildingReadyBadge, false);
  SetBadge(_upgradeReadyBadge, false);
  return true;
}

std::string SpecialBuildingSpot::GetDecorationIcon(UpgradeData::UpgradeType type, int) {
  return type == UpgradeData::UpgradeType::Decoration ? "UpgradeIcons/SpecialBuilding" : "";
}

}  // namespace Tessel::CityBuildingModule
