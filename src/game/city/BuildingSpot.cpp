/*
 * Restores one lot's house and decoration from the saved levels, sells the next rung of either
 * ladder and pays out its coins. Initialize has to come first: it loads the levels and the reward,
 * creates the objects through InitUpgrade and subscribes to the timer widget. After that a tap on
 * the widget or CollectCoins leads to Pay, and a purchase goes through Upgrade; both write the
 * user data and flush it. The reward is held as two amounts, the one waiting or counting down and
 * the one that follows it, so an upgrade leaves a reward that is already due unchanged.
 */
#include "city/BuildingSpot.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <limits>

#include "city/BuildingModuleUpgradeManager.h"
#include "city/BuildingModuleUserData.h"
#include "city/BuildingSpotRewardTimerUI.h"
#include "city/CityAnalytics.h"
#include "city/DecorationUpgrade.h"
#include "city/HouseUpgrade.h"
#include "city/TrustedClock.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"

namespace Tessel::CityBuildingModule {
namespace {

using Type = UpgradeData::UpgradeType;
using Data = BuildingModuleUserData;

// Initialising this constant performs the registration, so no function here has to call for it.
const bool kRegistered = engine::ComponentType<BuildingSpot>("BuildingSpot")
                             .Base<BuildingSpotBase>()
                             .Field("_rewardTimerUI", &BuildingSpot::_rewardTimerUI)
                             .Field("_particlesHolder", &BuildingSpot::_particlesHolder)
                             .Field("_housePositionPlaceholder", &BuildingSpot::_housePositionPlaceholder)
                             .Field("_frame", &BuildingSpot::_frame)
                             .Field("_timerUIOffset", &BuildingSpot::_timerUIOffset)
                             .Field("_houseMaterial", &BuildingSpot::_houseMaterial)
                             .Register();

// The holder is optional: without one an upgrade simply plays no effect.
void PlayParticles(engine::GameObject* holder) {
  if (!holder) return;
  for (auto* ps : holder->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Play();
}

}  // namespace

// These accessors resolve a reference on each call and may return null, as CurrentHouse does
// before the first house is built.
BuildingSpotRewardTimerUI* BuildingSpot::RewardTimerUi() const { return _rewardTimerUI.Get(); }
HouseUpgrade* BuildingSpot::CurrentHouse() const { return _currentHouseUpgradeObject.Get(); }
DecorationUpgrade* BuildingSpot::CurrentDecoration() const { return _currentDecorationUpgradeObject.Get(); }

// The manager must not be null, since its ladders are read at once to bound the levels. The
// indexes are set before that because the manager is handed this spot, and the levels before
// InitUpgrade and CheckUpgradeAvailable, which read them.
void BuildingSpot::Initialize(std::shared_ptr<BuildingModuleUpgradeManager> upgradeManager, int islandIndex,
                              int buildingSpotIndex, int rewardAmount, int rewardInterval) {
  _upgradeManager = std::move(upgradeManager);
  _islandIndex = islandIndex;
  _buildingSpotIndex = buildingSpotIndex;
  // At least one minute, so that a payout moves the next reward into the future.
  _rewardInterval = std::max(1, rewardInterval);
  _nextRewardAmount = rewardAmount;
  // The waiting amount comes from the user data, the one after it from the caller. A negative
  // stored amount counts as 0.
  _currentRewardAmount = std::max(0, Data::GetCurrentCoinsReward(islandIndex, buildingSpotIndex));
  // A stored level beyond a ladder that has since shrunk is shown as its last rung.
  const int houses = static_cast<int>(_upgradeManager->Ladder(*this, Type::House).size());
  const int decorations = static_cast<int>(_upgradeManager->Ladder(*this, Type::Decoration).size());
  // Level -1 means nothing is built. An empty ladder makes the range -1 to -1, so the spot is then
  // shown without a house whatever was stored.
  HouseLevel = std::clamp(Data::GetBuildingSpotHouseLevel(islandIndex, buildingSpotIndex), -1, houses - 1);
  // Decorations end at level 2 even on a longer ladder: with 5 rungs and a stored level of 4,
  // min(5, 3) - 1 gives 2.
  DecorationLevel = std::clamp(Data::GetBuildingSpotDecorationLevel(islandIndex, buildingSpotIndex), -1,
                               std::min(decorations, 3) - 1);
  InitUpgrade();
  BuildingSpotRewardTimerUI* timer = _rewardTimerUI.Get();
  if (HouseLevel >= 0 && timer) {
    try {
      _nextRewardTime = Data::GetNextRewardTime(islandIndex, buildingSpotIndex, _rewardInterval);
      // A timer further away than one interval means the trusted clock went backwards since it was
      // set: it waits one interval from now instead, never longer.
      const engine::DateTime latest = TrustedClock::Now().AddMinutes(_rewardInterval);
      if (_nextRewardTime > latest) {
        engine::Log::Warning("City spot {}/{}: reward timer beyond one interval, set to {}", islandIndex,
                             buildingSpotIndex, latest.ToIso());
        _nextRewardTime = latest;
        Data::SetNextRewardTime(islandIndex, buildingSpotIndex, latest);
      }
    } catch (const std::exception& e) {
      // The spot stays usable after a failure. If the stored time could not be read,
      // _nextRewardTime keeps its earlier value, which on a new spot is DateTime::MaxValue, so
      // nothing falls due.
      engine::Log::Error("City spot {}/{}: no reward timer ({})", islandIndex, buildingSpotIndex, e.what());
    }
    timer->gameObject()->SetActive(true);
    // Also reached after a failed clock read, because the widget sets its amount text before it
    // asks for the time.
    timer->Initialize(_rewardInterval, _nextRewardTime, _currentRewardAmount);
  } else if (timer) {
    timer->gameObject()->SetActive(false);
  }
  CheckUpgradeAvailable();
  // The token guards against subscribing again if Initialize is run a second time, which would
  // call the handler twice for one tap.
  if (timer && !timerToken_) timerToken_ = timer->RewardReceived.Add([this] { OnCoinsRewardReceived(); });
  // The frame marks an empty lot, so either a house or a decoration hides it.
  if (engine::GameObject* frame = _frame.Get()) frame->SetActive(HouseLevel == -1 && DecorationLevel == -1);
}

void BuildingSpot::OnDestroy() {
  // The callback captures this spot, so it has to be removed before the spot goes away; the widget
  // could otherwise call into a destroyed object.
  if (BuildingSpotRewardTimerUI* timer = _rewardTimerUI.Get()) timer->RewardReceived.Remove(timerToken_);
}

// Creates the house of the given level under the placeholder, or under the spot itself if there is
// none. It does not touch HouseLevel, so Upgrade can pass the next level. An empty path or a
// failed instantiation is logged and returns null, and _currentHouseUpgradeObject then keeps its
// former value.
engine::GameObject* BuildingSpot::CreateHouse(int level) {
  const std::string path = _upgradeManager->GetGameObjectByUpgrade(*this, Type::House, level);
  engine::GameObject* holder =
      _housePositionPlaceholder.Get() ? _housePositionPlaceholder.Get() : gameObject();
  engine::GameObject* house =
      path.empty() ? nullptr : engine::Resources::Instantiate(path, holder->transform());
  if (!house) {
    engine::Log::Error("City spot {}/{}: no house object \"{}\"", _islandIndex, _buildingSpotIndex, path);
    return nullptr;
  }
  // The tint overwrites the colour of each renderer, so colours set in the house object itself are
  // not kept.
  for (auto* renderer : house->GetComponentsInChildren<engine::Renderer>(true))
    renderer->color = _houseMaterial;
  _currentHouseUpgradeObject = house->GetComponent<HouseUpgrade>();
  return house;
}

// Brings the height to 1 within 0.75 seconds, then swings it between 1 and 1.04 without end. The
// first step matters after an upgrade, whose pop leaves the height at 1.1. The callback holds a
// Ref because the house may be gone by the time it runs.
void BuildingSpot::Breathe(engine::GameObject* house) {
  engine::Ref<engine::GameObject> ref(house);
  engine::Tweens::ScaleY(house->transform(), 1.f, 0.75f).OnComplete([ref] {
    if (engine::GameObject* h = ref.Get())
      engine::Tweens::ScaleY(h->transform(), 1.04f, 0.75f).SetLoops(-1, engine::LoopType::Yoyo);
  });
}

// Puts the widget above the highest edge of the house's renderers. With a top edge at 3.5 and an
// offset of 0.3 it lands at y = 3.8.
void BuildingSpot::PlaceTimerAbove(engine::GameObject* house) {
  BuildingSpotRewardTimerUI* timer = _rewardTimerUI.Get();
  if (!timer || !house) return;
  float top = -std::numeric_limits<float>::infinity();
  for (auto* renderer : house->GetComponentsInChildren<engine::Renderer>(true)) {
    const engine::Rect b = renderer->Bounds();
    // Renderers with empty bounds are left out, as their position says nothing about the height of
    // the house.
    if (b.width > 0 || b.height > 0) top = std::max(top, b.y + b.height);
  }
  // Nothing had a size, so the house's own position stands in; otherwise the widget would be sent
  // to minus infinity.
  if (top == -std::numeric_limits<float>::infinity()) top = house->transform()->Position().y;
  timer->transform()->SetPositionY(top + _timerUIOffset);
}

// Only shows the levels already owned: no purchase, no events and no writes to the user data.
void BuildingSpot::InitUpgrade() {
  if (HouseLevel >= 0) {
    if (engine::GameObject* house = CreateHouse(HouseLevel)) {
      Breathe(house);
      PlaceTimerAbove(house);
    }
  }
  if (DecorationLevel >= 0) {
    const std::string path =
        _upgradeManager->GetGameObjectByUpgrade(*this, Type::Decoration, DecorationLevel);
    if (engine::GameObject* deco =
            path.empty() ? nullptr : engine::Resources::Instantiate(path, transform())) {
      // One decoration object serves several levels; EnableObjectsForLevel switches its parts, and
      // Upgrade reuses the object kept here.
      _currentDecorationUpgradeObject = deco->GetComponent<DecorationUpgrade>();
      if (auto* d = _currentDecorationUpgradeObject.Get()) d->EnableObjectsForLevel(DecorationLevel);
    }
  }
}

int BuildingSpot::GetAvailableCoinsRewardAmount() const {
  if (HouseLevel < 0) return 0;
  engine::DateTime now;
  if (!TrustedClock::TryNow(now)) return 0;
  // A time equal to now counts as due, the same boundary as in Pay and in the widget.
  return _nextRewardTime <= now ? _currentRewardAmount : 0;
}

// The work is done before the return, so get() does not wait. Now() throws where TryNow() returns
// false, and the catch hands that exception to whoever calls get().
std::future<int> BuildingSpot::AsyncGetAvailableCoinsRewardAmount() const {
  std::promise<int> promise;
  try {
    const engine::DateTime now = TrustedClock::Now();
    promise.set_value(HouseLevel >= 0 && _nextRewardTime <= now ? _currentRewardAmount : 0);
  } catch (...) {
    promise.set_exception(std::current_exception());
  }
  return promise.get_future();
}

bool BuildingSpot::Pay(int multiplier) {
  engine::DateTime now;
  // The trusted clock decides, whatever the widget last showed: one payout per interval.
  if (HouseLevel < 0 || !TrustedClock::TryNow(now) || _nextRewardTime > now) return false;
  // Counted from the moment of payment, so missed intervals do not add up: with a 60 minute
  // interval, a reward due at 10:00 and taken at 13:00 is paid once and the next is due at 14:00.
  _nextRewardTime = now.AddMinutes(_rewardInterval);
  Data::SetNextRewardTime(_islandIndex, _buildingSpotIndex, _nextRewardTime);
  if (BuildingSpotRewardTimerUI* timer = _rewardTimerUI.Get()) timer->SetNextRewardTime(_nextRewardTime);
  // Pays the waiting amount before the following one replaces it. If 10 was waiting when an
  // upgrade raised the reward to 25, a tap pays 10, CollectCoins pays 20, and the next reward is
  // 25.
  CoinsCollected.Invoke(_currentRewardAmount * multiplier, transform());
  _currentRewardAmount = _nextRewardAmount;
  RefreshReward();
  Data::Flush();
  return true;
}

// Copies the current amount to the widget, the user data and the following amount, so set
// _currentRewardAmount first. It does not flush; Pay and Upgrade do that at their end.
void BuildingSpot::RefreshReward() {
  _nextRewardAmount = _currentRewardAmount;
  if (BuildingSpotRewardTimerUI* timer = _rewardTimerUI.Get()) timer->SetRewardAmount(_currentRewardAmount);
  Data::SetCurrentCoinsReward(_islandIndex, _buildingSpotIndex, _currentRewardAmount);
}

void BuildingSpot::CollectCoins() {
  // A waiting amount of 0 is skipped, and its timer is not restarted.
  if (GetAvailableCoinsRewardAmount() > 0) Pay(2);
}

void BuildingSpot::ShowRewardTimer(bool show) {
  if (BuildingSpotRewardTimerUI* timer = _rewardTimerUI.Get())
    if (HouseLevel >= 0) timer->gameObject()->SetActive(show);
  // Switched on here without a check; CheckUpgradeAvailable then sets the real state, so a spot
  // with nothing to buy ends with the badge off.
  if (engine::GameObject* badge = _upgradeReadyBadge.Get()) badge->SetActive(show);
  if (show) CheckUpgradeAvailable();
}

bool BuildingSpot::BuildingSpotUpgradeAvailableAndCanBePurchased(Type type) {
  if (!_upgradeManager) return false;
  if (type == Type::House) return _upgradeManager->BuildingSpotHouseAvailableAndCanBePurchased(*this);
  if (type == Type::Decoration)
    return _upgradeManager->BuildingSpotDecorationAvailableAndCanBePurchased(*this);
  return false;
}

void BuildingSpot::CheckUpgradeAvailable() {
  if (!_upgradeManager) return;
  // This badge depends only on the missing house, not on whether one can be paid for; the other
  // needs an affordable rung on either ladder.
  SetBadge(_newBuildingReadyBadge, HouseLevel == -1);
  SetBadge(_upgradeReadyBadge, _upgradeManager->BuildingSpotHouseAvailableAndCanBePurchased(*this) ||
                                   _upgradeManager->BuildingSpotDecorationAvailableAndCanBePurchased(*this));
}

// Serves houses as well as decorations: a house folder "Red" and level 2 give
// "UpgradeIcons/Houses/Red/2".
std::string BuildingSpot::GetDecorationIcon(Type type, int upgradeLevel) {
  if (type == Type::House)
    return fmt::format("UpgradeIcons/Houses/{0}/{1}", _houseIconsFolderName, upgradeLevel);
  if (type == Type::Decoration)
    return fmt::format("UpgradeIcons/Decorations/{0}/{1}", _decorationIconsFolderName, upgradeLevel);
  return {};
}

// Reports the level as it stands, so call it after the level has been raised; a first house is
// sent as 0.
void BuildingSpot::SendUpgradeEvents(Type type) {
  nlohmann::ordered_json p;
  p["level_id"] = Data::LevelNum();
  p["slot_id"] = _buildingSpotIndex;
  p["type"] = type == Type::House ? "House" : "Decoration";
  p["upgrade_level"] = type == Type::House ? HouseLevel : DecorationLevel;
  CityAnalytics::Send("BC_upgrade", p);
}

void BuildingSpot::SendFinishEvents(Type type) {
  nlohmann::ordered_json p;
  p["level_id"] = Data::LevelNum();
  p["slot_id"] = _buildingSpotIndex;
  CityAnalytics::Send(type == Type::House ? "BC_rewarding_complete" : "BC_deco_complete", p);
  // Whichever ladder is finished last sends the slot event, since both must be at their maximum.
  if (_upgradeManager->MaxHouseUpgradeReached(*this) && _upgradeManager->MaxDecorationUpgradeReached(*this)) {
    CityAnalytics::Send("BC_slot_complete", p);
    // The index is part of the event name, so spot 3 sends "BC_building_complete3".
    CityAnalytics::SendToNameAttribution("BC_building_complete" + std::to_string(_buildingSpotIndex));
  }
}

// Buys one rung and shows it; false means nothing was bought. A running house animation blocks
// both ladders until its flag is cleared. A type other than Decoration is handled as a house.
bool BuildingSpot::Upgrade(const UpgradeData& upgradeData) {
  if (engine::GameObject* frame = _frame.Get()) frame->SetActive(false);
  if (_upgradeAnimationStarted || !_upgradeManager) return false;
  if (upgradeData.ObjectUpgradeType == Type::Decoration) {
    // Availability is tested first, so the purchase is not attempted for a rung that is not on
    // offer. A refusal refreshes the badges.
    if (!_upgradeManager->BuildingSpotDecorationUpgradeAvailable(*this) ||
        !_upgradeManager->TryPurchaseUpgrade(*this, Type::Decoration, DecorationLevel + 1)) {
      CheckUpgradeAvailable();
      return false;
    }
    if (!_currentDecorationUpgradeObject.Get()) {
      const std::string path =
          _upgradeManager->GetGameObjectByUpgrade(*this, Type::Decoration, DecorationLevel + 1);
      if (engine::GameObject* deco =
              path.empty() ? nullptr : engine::Resources::Instantiate(path, transform()))
        _currentDecorationUpgradeObject = deco->GetComponent<DecorationUpgrade>();
    }
    ++DecorationLevel;
    if (auto* deco = _currentDecorationUpgradeObject.Get()) deco->EnableObjectsForLevel(DecorationLevel);
    SendUpgradeEvents(Type::Decoration);
    if (_upgradeManager->MaxDecorationUpgradeReached(*this)) SendFinishEvents(Type::Decoration);
  } else {
    if (!_upgradeManager->BuildingSpotHouseUpgradeAvailable(*this) ||
        !_upgradeManager->TryPurchaseUpgrade(*this, Type::House, HouseLevel + 1)) {
      CheckUpgradeAvailable();
      return false;
    }
    // Set only after the purchase succeeded; a refused one must not leave the spot blocked.
    _upgradeAnimationStarted = true;
    if (HouseUpgrade* old = _currentHouseUpgradeObject.Get()) old->gameObject()->SetActive(false);
    PlayParticles(_particlesHolder.Get());
    const bool firstHouse = HouseLevel == -1;
    engine::GameObject* house = CreateHouse(HouseLevel + 1);
    if (house) {
      engine::Tweens::Kill(house->transform());
      engine::Ref<engine::GameObject> ref(house);
      // The tween may outlast the spot as well as the house, so each is looked up again when it
      // completes.
      engine::Ref<BuildingSpot> self(this);
      engine::Tweens::ScaleY(house->transform(), 1.1f, 0.5f)
          .SetEase(engine::Ease::OutElastic)
          .OnComplete([ref, self] {
            if (BuildingSpot* spot = self.Get()) spot->_upgradeAnimationStarted = false;
            if (engine::GameObject* h = ref.Get()) {
              // Ends what still animates the house before Breathe starts, so that two tweens do
              // not drive the same height.
              engine::Tweens::Kill(h->transform());
              if (BuildingSpot* spot = self.Get()) spot->Breathe(h);
            }
          });
    } else {
      // No tween was started that could clear the flag, so it is cleared here.
      _upgradeAnimationStarted = false;
    }
    // The rung is already bought, so the level rises even if its object could not be created.
    ++HouseLevel;
    engine::DateTime now;
    const bool haveNow = TrustedClock::TryNow(now);
    // The first house starts the first interval; later houses leave the running countdown alone.
    if (firstHouse && haveNow) {
      _nextRewardTime = now.AddMinutes(_rewardInterval);
      Data::SetNextRewardTime(_islandIndex, _buildingSpotIndex, _nextRewardTime);
      if (BuildingSpotRewardTimerUI* timer = _rewardTimerUI.Get())
        timer->Initialize(_rewardInterval, _nextRewardTime, _currentRewardAmount);
    }
    const int reward = upgradeData.CoinsReward;
    // With 10 waiting and an upgrade worth 25, a due reward stays 10 and 25 follows it. If the
    // countdown is still running, or the clock cannot be read, 25 applies at once.
    if (haveNow && _nextRewardTime <= now) {
      _nextRewardAmount = reward;  // the waiting reward keeps the amount it was earned at
    } else {
      _currentRewardAmount = _nextRewardAmount = reward;
      RefreshReward();
    }
    PlaceTimerAbove(house);
    SendUpgradeEvents(Type::House);
    if (_upgradeManager->MaxHouseUpgradeReached(*this)) SendFinishEvents(Type::House);
  }
  Data::Flush();
  CheckUpgradeAvailable();
  // Raised last, so listeners find the new level in place and the user data flushed.
  BuildingSpotUpgraded.Invoke(transform(), upgradeData);
  return true;
}

}  // namespace Tessel::CityBuildingModule
