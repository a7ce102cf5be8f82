/*
 * Draws one upgrade ladder of a building spot and carries out its purchase. Initialize copies the
 * ladder and takes the position from the spot, and UpdateUI redraws everything from that position
 * and the spot's state. A tap goes through Upgrade, which may first play a rewarded video, to Buy,
 * which asks the spot to accept the rung, moves one step up and tells the panel. Special buildings
 * follow the same path, but wait for a number of opened levels instead of a city level.
 */
#include "city/UpgradeUIItem.h"

#include <fmt/format.h>

#include <algorithm>

#include "audio/AudioController.h"
#include "city/BuildingModule.h"
#include "city/BuildingModuleUserData.h"
#include "city/BuildingSpotBase.h"
#include "city/CityAnalytics.h"
#include "city/SpecialBuildingSpot.h"
#include "framework/ServiceProvider.h"
#include "monetization/AdsProvider.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "widgets/ButtonTessel.h"

namespace {
using Self = UpgradeUIItem;
using namespace Tessel::CityBuildingModule;
const bool kRegistered = engine::ComponentType<Self>("UpgradeUIItem")
                             .Field("_progressText", &Self::_progressText)
                             .Field("_progressSlider", &Self::_progressSlider)
                             .Field("_levelToUnlock", &Self::_levelToUnlock)
                             .Field("_star", &Self::_star)
                             .Field("_starText", &Self::_starText)
                             .Field("_priceText", &Self::_priceText)
                             .Field("_coinsParent", &Self::_coinsParent)
                             .Field("_coinsAmountText", &Self::_coinsAmountText)
                             .Field("_starsParent", &Self::_starsParent)
                             .Field("_starsAmountText", &Self::_starsAmountText)
                             .Field("_purchaseButton", &Self::_purchaseButton)
                             .Field("_coinsUpgrade", &Self::_coinsUpgrade)
                             .Field("_rvUpgrade", &Self::_rvUpgrade)
                             .Field("_ownedText", &Self::_ownedText)
                             .Field("_maxUpgradeBack", &Self::_maxUpgradeBack)
                             .Field("_background", &Self::_background)
                             .Field("_upgradeIcon", &Self::_upgradeIcon)
                             .Field("_attentionObject", &Self::_attentionObject)
                             .Field("_specialBuildText", &Self::_specialBuildText)
                             .Field("_specialLevelsCompleteSlider", &Self::_specialLevelsCompleteSlider)
                             .Field("_specialLevelsCompleteText", &Self::_specialLevelsCompleteText)
                             .Field("_upgradeSound", &Self::_upgradeSound)
                             .Register();

// These helpers skip a reference that is not set, so a layout may leave out parts it does not
// need.
void Show(const engine::Ref<engine::GameObject>& ref, bool on) {
  if (engine::GameObject* go = ref.Get()) go->SetActive(on);
}
template <class T>
void ShowOf(const engine::Ref<T>& ref, bool on) {
  if (T* c = ref.Get()) c->gameObject()->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& ref, std::string text) {
  if (engine::Text* t = ref.Get()) t->SetText(std::move(text));
}
}  // namespace

// Guards the casts to SpecialBuildingSpot in UpdateUI, which are unchecked; false when the spot is
// gone.
bool UpgradeUIItem::Special() const {
  BuildingSpotBase* spot = _buildingSpot.Get();
  return spot && spot->IsSpecial();
}

void UpgradeUIItem::Initialize(const std::vector<UpgradeData>& upgradeData,
                               UpgradeData::UpgradeType upgradeType, BuildingSpotBase* buildingSpot) {
  _buildingSpot = buildingSpot;
  _upgradeData = upgradeData;
  ladderType_ = upgradeType;
  const int level = upgradeType == UpgradeData::UpgradeType::Decoration ? buildingSpot->DecorationLevel
                                                                        : buildingSpot->HouseLevel;
  // Serves both as the count of finished rungs and as the index of the next one. A spot level of 1
  // on a five-rung ladder gives 2, shown as 2/5.
  _currentLevel = level + 1;
  if (const UpgradeData* next = Rung(_upgradeData, _currentLevel)) {
    _upgradeType = next->ObjectUpgradeType;
    // The flag keeps a second Initialize from adding Upgrade to the button again, which would run
    // two purchases for one tap.
    if (!wired_)
      if (ButtonTessel* button = _purchaseButton.Get()) {
        wired_ = true;
        button->onClick.Add(this, &Self::Upgrade);
      }
  }
  UpdateUI();
}

void UpgradeUIItem::ShowIcon(const std::string& path) {
  engine::GameObject* holder = _upgradeIcon.Get();
  // UpdateUI runs often; an unchanged path keeps the icon already placed instead of destroying and
  // loading it again.
  if (!holder || path == iconPath_) return;
  // Stored even when no such resource exists: the old icon is removed, the holder stays empty, and
  // the next redraw with this path does nothing.
  iconPath_ = path;
  for (engine::Transform* child : holder->transform()->Children()) engine::Destroy(child->gameObject());
  if (!path.empty() && engine::Resources::Exists(path))
    engine::Resources::Instantiate(path, holder->transform());
}

// Works in layers, where later blocks override earlier ones: the offer, the finished ladder, the
// button state, the icon, and last the special building. Moving a block changes which state wins.
void UpgradeUIItem::UpdateUI() {
  BuildingSpotBase* spot = _buildingSpot.Get();
  if (!spot) return;
  const bool special = Special();
  const int size = static_cast<int>(_upgradeData.size());
  const UpgradeData* next = Rung(_upgradeData, _currentLevel);
  ButtonTessel* button = _purchaseButton.Get();
  // Hidden up front because a finished ladder has no next rung, and the block below would then
  // leave the old offer on screen.
  Show(_coinsUpgrade, false);
  Show(_rvUpgrade, false);
  Show(_attentionObject, false);
  bool canBuy = false;
  if (next) {
    canBuy = spot->BuildingSpotUpgradeAvailableAndCanBePurchased(_upgradeType);
    Show(_attentionObject, canBuy);
    if (button) button->SetInteractable(canBuy);
    Show(_coinsUpgrade, next->UpgradePurchaseType == UpgradeData::PurchaseType::Coins);
    Show(_rvUpgrade, next->UpgradePurchaseType == UpgradeData::PurchaseType::RV);
    if (button) button->IsRewarded = next->UpgradePurchaseType == UpgradeData::PurchaseType::RV;
    if (special) {
      auto* building = static_cast<SpecialBuildingSpot*>(spot);
      Show(_specialBuildText, true);
      // The level progress is shown only while the building cannot be bought yet.
      ShowOf(_specialLevelsCompleteSlider, !canBuy);
      Show(_coinsParent, false);
      // With 12 levels opened of 30 required the slider stands at 0.4 and the text reads 12/30;
      // with 45 opened both stop at full, 1 and 30/30. A requirement of 0 counts as met, which
      // also avoids the division.
      const int opened = BuildingModule::OpenedLevelsNum, required = building->LevelsRequired();
      if (auto* slider = _specialLevelsCompleteSlider.Get())
        slider->SetValue(required > 0 ? std::min(1.f, static_cast<float>(opened) / required) : 1.f);
      SetText(_specialLevelsCompleteText, fmt::format("{}/{}", std::min(opened, required), required));
      Show(_levelToUnlock, false);
    } else {
      Show(_coinsParent, true);
    }
    SetText(_priceText, std::to_string(next->CoinsPrice));
    SetText(_coinsAmountText, std::to_string(next->CoinsReward));
    SetText(_starsAmountText, std::to_string(next->StarsReward));
  }
  // The ladder is complete, so progress, rewards and price give way to the owned label and the
  // background colour for a finished ladder.
  if (_currentLevel >= size) {
    if (auto* back = _background.Get()) back->color = _maxUpgradeBack;
    ShowOf(_progressSlider, false);
    Show(_coinsParent, false);
    Show(_starsParent, false);
    Show(_ownedText, true);
  }
  // Two finished rungs of five give 0.4; an empty ladder shows as full rather than dividing by 0.
  if (auto* slider = _progressSlider.Get())
    slider->SetValue(size > 0 ? static_cast<float>(_currentLevel) / size : 1.f);
  SetText(_progressText, fmt::format("{}/{}", std::min(_currentLevel, size), size));
  // Starts hidden and is shown again only by a branch below. A rung that can be bought shows the
  // button, one waiting for a city level shows that level instead, and one blocked for another
  // reason shows the button greyed out.
  if (button) button->gameObject()->SetActive(false);
  Show(_levelToUnlock, false);
  Show(_star, false);
  if (next) {
    if (canBuy) {
      if (button) button->gameObject()->SetActive(true);
    } else if (!special && BuildingModuleUserData::LevelNum() < next->UnlockLevel) {
      Show(_levelToUnlock, true);
      Show(_star, true);
      SetText(_starText, std::to_string(next->UnlockLevel));
    } else if (button) {
      button->gameObject()->SetActive(true);
      button->SetInteractable(false);
    }
  }
  if (!_upgradeData.empty()) {
    const UpgradeData::UpgradeType iconType = _upgradeData.front().ObjectUpgradeType;
    const int level =
        iconType == UpgradeData::UpgradeType::Decoration ? spot->DecorationLevel : spot->HouseLevel;
    // The next rung counted from 1, held at the ladder's end: spot level 1 of five rungs asks for
    // icon 3, and spot level 4 for icon 5, since 6 would lie past the end.
    ShowIcon(spot->GetDecorationIcon(iconType, std::min(size, level + 2)));
  }
  if (special) {
    auto* building = static_cast<SpecialBuildingSpot*>(spot);
    // Runs after the general button logic because it replaces that result: enough opened levels
    // show and enable the button, and a finished purchase then hides it again.
    if (BuildingModule::OpenedLevelsNum >= building->LevelsRequired()) {
      ShowOf(_specialLevelsCompleteSlider, false);
      if (button) {
        button->gameObject()->SetActive(true);
        button->SetEnabled(true);
        button->SetInteractable(true);
      }
    }
    // The one shared "owned" key would mark every island's building as owned after the first
    // purchase; each island's own purchase flag decides instead.
    if (building->Purchased()) {
      if (button) button->gameObject()->SetActive(false);
      Show(_ownedText, true);
    }
  }
}

void UpgradeUIItem::Upgrade() {
  engine::GameObject* rv = _rvUpgrade.Get();
  // UpdateUI keeps this object active only for a video rung, so its active state chooses between
  // buying at once and showing a video.
  if (!rv || !rv->ActiveSelf()) {
    Buy();
    return;
  }
  Tessel::AdsProvider* ads = Tessel::ServiceProvider::Ads();
  if (!ads) return;
  engine::Ref<Self> self(this);
  // The answer may arrive after the panel has discarded this row, so the row is reached through a
  // checked reference. A completed video is reported to analytics either way; an incomplete one
  // changes nothing.
  ads->ShowRV("", [self](bool completed) {
    if (!completed) return;
    CityAnalytics::Send("BC_upgrade_deco_RV");
    CityAnalytics::SendToTokenAttribution("BC_upgrade_deco_RV");
    if (Self* s = self.Get()) s->Buy();
  });
}

void UpgradeUIItem::Buy() {
  BuildingSpotBase* spot = _buildingSpot.Get();
  const UpgradeData* next = Rung(_upgradeData, _currentLevel);
  // The spot has the final word: if it refuses the rung, the level, the sound and the display all
  // stay as they were.
  if (!spot || !next || !spot->Upgrade(*next)) return;
  ++_currentLevel;
  if (_upgradeSound) Lumaroo::Audio::AudioController::PlaySound(_upgradeSound);
  // The level is already raised here, so the panel's redraw shows the new rung. Other rows are
  // redrawn too, as this purchase may change what they can offer. The direct call after it covers
  // a row with no listener.
  UiUpdated.Invoke();
  UpdateUI();
  // Comes after UpdateUI, whose special block can show the button again once enough levels are
  // opened.
  if (Special()) {
    engine::Prefs::SetInt(OWNED_SPECIAL_BUILDING_KEY, 1);
    if (ButtonTessel* button = _purchaseButton.Get()) button->gameObject()->SetActive(false);
    Show(_ownedText, true);
    CityAnalytics::Send("BC_big_building_unlock");
  }
}
