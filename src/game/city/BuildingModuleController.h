#pragma once
// The one controller of the city scene: starts it in a fixed order (music, panel handlers, coins,
// the upgrade rules, every spot, the star ladder, the city screen), reacts to taps, collections
// and purchases, and keeps coins, stars, city level and badges current. Started by
// BuildingModule when the scene loads, or by itself with test values.
#include <future>
#include <memory>
#include <vector>

#include "city/IslandsConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/sound/AudioClip.h"

namespace Tessel::CityBuildingModule {

class BuildingModuleUpgradeManager;
class BuildingSpot;
class BuildingSpotBase;
class CameraController;
class IslandScroller;
class MainUIController;
class NextIslandSign;
class SpecialBuildingSpot;

class BuildingModuleController : public engine::Component {
 public:
  struct IslandContainer {
    engine::Ref<Tessel::CityBuildingModule::NextIslandSign> NextIslandSign;
    engine::Ref<Tessel::CityBuildingModule::SpecialBuildingSpot> SpecialBuildingSpot;
    std::vector<engine::Ref<Tessel::CityBuildingModule::BuildingSpot>> BuildingSpots;
  };

  engine::Delegate<int> CoinsSpent;
  engine::Delegate<int> CoinsEarned;

  std::vector<IslandContainer> _islands;
  engine::Ref<CameraController> _cameraController;
  engine::Ref<IslandScroller> _islandScroller;
  bool _initializeWithTestData = false;
  engine::Ref<MainUIController> _mainUIController;
  engine::AudioClip _backgroundSound;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void AsyncInitialization(const IslandsConfig& islandsConfig, int startCoinsNum, int openedLevelsNum);
  void Initialize(const IslandsConfig& islandsConfig, int startCoinsNum, int openedLevelsNum) {
    AsyncInitialization(islandsConfig, startCoinsNum, openedLevelsNum);
  }
  bool Initialized() const { return initialized_; }

  void OnBuildingSpotClicked(BuildingSpotBase* bs);
  void OnSpecialBuildingSpotClicked(BuildingSpotBase* bs);
  void OnBuildingSpotUpgraded(engine::Transform* buildingSpot, UpgradeData upgradeData);
  void OnCoinsEarned(int earnedCoinsNum, engine::Transform* spot);
  void OnCoinsSpent(int spentCoinsNum);
  void CheckForCoinsInSpots();
  void CollectCoinsFromAllSpots();
  void ExitUpgradeMode();
  void EnterToUpgradeMode(float buildingSpotX, engine::Vec3 zoomCameraPosition, float zoomOutOffset = 0);
  void UpdateBuildingSpotsUpgradeBadges();

  bool HaveCoinsToCollect() const { return CoinsAmountFromSpots() > 0; }
  int CoinsAmountFromSpots() const;
  // The sum over every spot's task, in island and spot order; the first failure is the result's.
  std::future<int> AsyncCoinsAmountFromSpots() const;

  // Stars to complete city level `level` (T(0) = 0), extending the ladder as needed.
  int StarsToComplete(int level);
  void AddNeededStarsForLevel(int levelNum);
  void AddStars(int starsNum, engine::Transform* from);
  void CheckForAllUpgradesCompleted();
  const std::vector<int>& StarLadder() const { return _starsNeededForUpgradeOnLevels; }
  BuildingModuleUpgradeManager* UpgradeManager() const { return _buildingModuleUpgradeManager.get(); }
  bool InUpgradeMode() const { return upgradeMode_; }

 private:
  engine::Coroutine InitRoutine(IslandsConfig islandsConfig, int startCoinsNum, int openedLevelsNum);
  void SubscribePanel();
  void InitIslands(int openedLevelsNum);
  void LevelUpAfterStars(int previousTotal);
  template <class F>
  void ForEachSpot(F&& f) const;

  IslandsConfig _islandsConfig;
  std::shared_ptr<BuildingModuleUpgradeManager> _buildingModuleUpgradeManager;
  std::vector<int> _starsNeededForUpgradeOnLevels;
  bool initializing_ = false;
  bool initialized_ = false;
  bool panelSubscribed_ = false;
  bool upgradeMode_ = false;
};

}  // namespace Tessel::CityBuildingModule

namespace engine {
template <>
struct FieldCodec<Tessel::CityBuildingModule::BuildingModuleController::IslandContainer> {
  using T = Tessel::CityBuildingModule::BuildingModuleController::IslandContainer;
  static void Read(const nlohmann::json& j, T& out, LoadContext& ctx);
  static nlohmann::json Write(const T& v);
};
}  // namespace engine
