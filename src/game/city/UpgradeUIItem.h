#pragma once
// One row of the city's upgrade panel, for one ladder of one spot: progress, the next rung's
// price and rewards, its icon, and the purchase button (coins or a rewarded video), or the city
// level it waits for, or "owned" once the ladder is complete.
#include <vector>

#include "city/IslandsConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/sound/AudioClip.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine
class ButtonTessel;
namespace Tessel::CityBuildingModule {
class BuildingSpotBase;
}

class UpgradeUIItem : public engine::Component {
 public:
  using UpgradeData = Tessel::CityBuildingModule::UpgradeData;
  static constexpr const char* OWNED_SPECIAL_BUILDING_KEY = "OwnedSpecialBuilding";

  engine::Delegate<> UiUpdated;

  engine::Ref<engine::Text> _progressText;
  engine::Ref<engine::Slider> _progressSlider;
  engine::Ref<engine::GameObject> _levelToUnlock;
  engine::Ref<engine::GameObject> _star;
  engine::Ref<engine::Text> _starText;
  engine::Ref<engine::Text> _priceText;
  engine::Ref<engine::GameObject> _coinsParent;
  engine::Ref<engine::Text> _coinsAmountText;
  engine::Ref<engine::GameObject> _starsParent;
  engine::Ref<engine::Text> _starsAmountText;
  engine::Ref<ButtonTessel> _purchaseButton;
  engine::Ref<engine::GameObject> _coinsUpgrade;
  engine::Ref<engine::GameObject> _rvUpgrade;
  engine::Ref<engine::GameObject> _ownedText;
  engine::Color _maxUpgradeBack = engine::Color::White();  // background colour of a complete ladder
  engine::Ref<engine::Image> _background;
  // Holder of the icon: the icon template of the next rung is placed under it.
  engine::Ref<engine::GameObject> _upgradeIcon;
  engine::Ref<engine::GameObject> _attentionObject;
  engine::Ref<engine::GameObject> _specialBuildText;
  engine::Ref<engine::Slider> _specialLevelsCompleteSlider;
  engine::Ref<engine::Text> _specialLevelsCompleteText;
  engine::AudioClip _upgradeSound;

  void Initialize(const std::vector<UpgradeData>& upgradeData, UpgradeData::UpgradeType upgradeType,
                  Tessel::CityBuildingModule::BuildingSpotBase* buildingSpot);
  void UpdateUI();
  // The purchase button: buys at once, or after a completed rewarded video for a video rung.
  void Upgrade();

  int CurrentLevel() const { return _currentLevel; }
  const std::string& IconPath() const { return iconPath_; }

 private:
  void Buy();
  bool Special() const;
  void ShowIcon(const std::string& path);
  UpgradeData::UpgradeType _upgradeType = UpgradeData::UpgradeType::House;
  UpgradeData::UpgradeType ladderType_ = UpgradeData::UpgradeType::House;
  std::vector<UpgradeData> _upgradeData;
  engine::Ref<Tessel::CityBuildingModule::BuildingSpotBase> _buildingSpot;
  int _currentLevel = 0;
  std::string iconPath_;
  bool wired_ = false;
};
