#pragma once
// A regular building spot: the house ladder and the decoration ladder bought on it, the house and
// decoration objects that show them, and the spot's coin reward, one at a time, paid when its
// trusted-clock timer has run out and the player taps it (or twice, by the collect-all video).
#include <future>
#include <memory>

#include "city/BuildingSpotBase.h"
#include "platform/engine/Math.h"
#include "platform/storage/DateTime.h"

namespace Tessel::CityBuildingModule {

class BuildingSpotRewardTimerUI;
class DecorationUpgrade;
class HouseUpgrade;

class BuildingSpot : public BuildingSpotBase {
 public:
  engine::Delegate<int, engine::Transform*> CoinsCollected;
  engine::Delegate<engine::Transform*, UpgradeData> BuildingSpotUpgraded;

  engine::Ref<BuildingSpotRewardTimerUI> _rewardTimerUI;
  engine::Ref<engine::GameObject> _particlesHolder;
  engine::Ref<engine::GameObject> _housePositionPlaceholder;
  engine::Ref<engine::GameObject> _frame;
  float _timerUIOffset = 0.3f;  // world units above the house's top
  // The shared "material" of every house: a tint over all of its shapes.
  engine::Color _houseMaterial = engine::Color::White();

  BuildingSpotRewardTimerUI* RewardTimerUi() const;

  void Initialize(std::shared_ptr<BuildingModuleUpgradeManager> upgradeManager, int islandIndex,
                  int buildingSpotIndex, int rewardAmount, int rewardInterval);
  // Coins ready to collect now by the trusted clock (0 without a house, before the time, or
  // while the clock cannot be read).
  int GetAvailableCoinsRewardAmount() const;
  // The same as a finished task; a trusted clock that cannot be read is the task's exception.
  std::future<int> AsyncGetAvailableCoinsRewardAmount() const;
  // The collect-all payout: a ready spot pays twice its reward and restarts its timer.
  void CollectCoins();
  void ShowRewardTimer(bool show);
  void EndUpgradeAnimation() { _upgradeAnimationStarted = false; }

  bool BuildingSpotUpgradeAvailableAndCanBePurchased(UpgradeData::UpgradeType type) override;
  void CheckUpgradeAvailable() override;
  bool Upgrade(const UpgradeData& upgradeData) override;
  std::string GetDecorationIcon(UpgradeData::UpgradeType type, int upgradeLevel) override;

  engine::DateTime NextRewardTime() const { return _nextRewardTime; }
  int CurrentRewardAmount() const { return _currentRewardAmount; }
  int NextRewardAmount() const { return _nextRewardAmount; }
  bool UpgradeAnimationStarted() const { return _upgradeAnimationStarted; }
  HouseUpgrade* CurrentHouse() const;
  DecorationUpgrade* CurrentDecoration() const;

  void OnDestroy() override;

 private:
  void InitUpgrade();
  engine::GameObject* CreateHouse(int level);
  void Breathe(engine::GameObject* house);
  void PlaceTimerAbove(engine::GameObject* house);
  // Pays `multiplier` times the waiting reward when it is due; false when it is not.
  bool Pay(int multiplier);
  void OnCoinsRewardReceived() { Pay(1); }
  void RefreshReward();
  void SendUpgradeEvents(UpgradeData::UpgradeType type);
  void SendFinishEvents(UpgradeData::UpgradeType type);

  engine::Ref<HouseUpgrade> _currentHouseUpgradeObject;
  engine::Ref<DecorationUpgrade> _currentDecorationUpgradeObject;
  engine::DateTime _nextRewardTime = engine::DateTime::MaxValue();
  int _rewardInterval = 1;
  int _currentRewardAmount = 0;
  int _nextRewardAmount = 0;
  bool _upgradeAnimationStarted = false;
  uint64_t timerToken_ = 0;
};

}  // namespace Tessel::CityBuildingModule
