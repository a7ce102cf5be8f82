/*
 * Runs the city scene: it sets up the islands from configuration and saved data, then ties spots,
 * upgrade panel, camera and main UI together through events. AsyncInitialization starts
 * InitRoutine, which waits for internet, creates the shared upgrade manager, initialises the spots
 * and subscribes to their events. Clicks enter upgrade mode, and closing the panel leaves it.
 * Collected coins and bought upgrades come back as events that change the saved data before the UI
 * is refreshed. Stars from upgrades are measured against a ladder of cumulative thresholds, built
 * on demand, to raise the city level.
 */
#include "city/BuildingModuleController.h"

#include <algorithm>

#include "audio/AudioController.h"
#include "audio/AudioControllerBase.h"
#include "city/BuildingModule.h"
#include "city/BuildingModuleConfigHelper.h"
#include "city/BuildingModuleUpgradeManager.h"
#include "city/BuildingModuleUserData.h"
#include "city/BuildingSpot.h"
#include "city/BuildingSpotRewardTimerUI.h"
#include "city/CameraController.h"
#include "city/CityAnalytics.h"
#include "city/IslandScroller.h"
#include "city/MainUIController.h"
#include "city/NextIslandSign.h"
#include "city/SpecialBuildingSpot.h"
#include "city/TestBuildingModule.h"
#include "city/UpgradeUIController.h"
#include "framework/InternetChecker.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace engine {
using Container = Tessel::CityBuildingModule::BuildingModuleController::IslandContainer;
// A missing key leaves that member of out as it was; an entry that is not an object is reported as
// a failure.
void FieldCodec<Container>::Read(const nlohmann::json& j, Container& out, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("an island entry must be an object");
  if (auto it = j.find("NextIslandSign"); it != j.end())
    FieldCodec<decltype(out.NextIslandSign)>::Read(*it, out.NextIslandSign, ctx);
  if (auto it = j.find("SpecialBuildingSpot"); it != j.end())
    FieldCodec<decltype(out.SpecialBuildingSpot)>::Read(*it, out.SpecialBuildingSpot, ctx);
  if (auto it = j.find("BuildingSpots"); it != j.end())
    FieldCodec<decltype(out.BuildingSpots)>::Read(*it, out.BuildingSpots, ctx);
}
// The keys must stay the same as those looked up in Read, or written data would not load back.
nlohmann::json FieldCodec<Container>::Write(const Container& v) {
  return {{"NextIslandSign", FieldCodec<decltype(v.NextIslandSign)>::Write(v.NextIslandSign)},
          {"SpecialBuildingSpot", FieldCodec<decltype(v.SpecialBuildingSpot)>::Write(v.SpecialBuildingSpot)},
          {"BuildingSpots", FieldCodec<decltype(v.BuildingSpots)>::Write(v.BuildingSpots)}};
}
}  // namespace engine

namespace Tessel::CityBuildingModule {
namespace {

using Self = BuildingModuleController;
using Data = BuildingModuleUserData;

const bool kRegistered = engine::ComponentType<Self>("BuildingModuleController")
                             .Field("_islands", &Self::_islands)
                             .Field("_cameraController", &Self::_cameraController)
                             .Field("_islandScroller", &Self::_islandScroller)
                             .Field("_initializeWithTestData", &Self::_initializeWithTestData)
                             .Field("_mainUIController", &Self::_mainUIController)
                             .Field("_backgroundSound", &Self::_backgroundSound)
                             .Register();

// A ladder whose thresholds stop rising would level up for ever; each entry is kept above the last.
constexpr int kMaxLevelUpsAtOnce = 1000;

}  // namespace

// Visits only spots that exist and whose own object is active. Lots that InitIslands closes for
// lack of configuration are therefore left out of coin sums, collecting, timers and badges.
template <class F>
void BuildingModuleController::ForEachSpot(F&& f) const {
  for (const IslandContainer& island : _islands)
    for (const auto& ref : island.BuildingSpots)
      if (BuildingSpot* spot = ref.Get())
        if (spot->gameObject()->ActiveSelf()) f(*spot);
}

void BuildingModuleController::Awake() {
  // The rest applies only to a test start, which enters with 999 coins and 100 opened levels and
  // does not go through BuildingModule.
  if (!_initializeWithTestData) return;
  Lumaroo::Audio::AudioController::Initialize();
  SubscribePanel();
  if (const IslandsConfig* config = BuildingModuleConfigHelper::LoadConfig())
    AsyncInitialization(*config, 999, 100);
  else
    engine::Log::Error("City: no islands configuration for the test start");
}

void BuildingModuleController::Start() {
  // If initialisation is already complete by now, the collect button is refreshed once more. The
  // future is ready when returned, so get() does not wait, but it rethrows what a spot threw.
  if (initialized_) {
    try {
      const int amount = AsyncCoinsAmountFromSpots().get();
      if (MainUIController* ui = _mainUIController.Get()) ui->EnableCollectAllCoinsButton(amount > 0, amount);
    } catch (const std::exception& e) {
      engine::Log::Warning("City: coins in spots unknown ({})", e.what());
    }
  }
  // initializing_ is not cleared after start-up, so it also covers a finished initialisation.
  // IsInited covers an entry through LoadBuildingModule.
  if (initializing_ || BuildingModule::IsInited) return;
  // The scene opened on its own (a developer's --scene): enter the way the home screen does.
  engine::Log::Info("City opened directly: entering with the profile's coins and levels");
  TestBuildingModule::EnterCity(false);
}

void BuildingModuleController::OnDestroy() { Lumaroo::Audio::AudioControllerBase::Release(); }

void BuildingModuleController::SubscribePanel() {
  MainUIController* ui = _mainUIController.Get();
  UpgradeUIController* panel = ui ? ui->UpgradeUi() : nullptr;
  // Both Awake and InitRoutine call this, and the flag prevents double handlers. With no panel the
  // flag stays unset, so a later call can still subscribe.
  if (panelSubscribed_ || !panel) return;
  panelSubscribed_ = true;
  panel->PanelClosed.Add(this, &Self::ExitUpgradeMode);
  panel->PanelClosed.Add(this, &Self::CheckForCoinsInSpots);
  // The lambda holds a Ref and not a raw pointer, so a call after the controller is gone finds
  // null and does nothing.
  engine::Ref<Self> self(this);
  panel->PanelClosed.Add([self] {
    if (Self* s = self.Get())
      if (MainUIController* u = s->_mainUIController.Get()) u->ShowReturnToGameplayButton(true);
  });
}

void BuildingModuleController::AsyncInitialization(const IslandsConfig& islandsConfig, int startCoinsNum,
                                                   int openedLevelsNum) {
  if (initializing_) return;  // one start-up per visit
  initializing_ = true;
  StartCoroutine(InitRoutine(islandsConfig, startCoinsNum, openedLevelsNum));
}

// Takes the configuration by value: the wait for internet can last many frames, and the helper may
// replace its own copy in the meantime.
engine::Coroutine BuildingModuleController::InitRoutine(IslandsConfig islandsConfig, int startCoinsNum,
                                                        int openedLevelsNum) {
  while (!InternetChecker::InternetAvailable()) co_await engine::WaitForSeconds(0.1f);
  _islandsConfig = std::move(islandsConfig);
  if (_backgroundSound)
    Lumaroo::Audio::AudioController::PlaySound(_backgroundSound, Lumaroo::Audio::StreamGroup::FX, 0.3f, true);
  SubscribePanel();
  Data::CoinsNum = std::max(0, startCoinsNum);
  BuildingModule::OpenedLevelsNum = openedLevelsNum;  // also for a start with test values
  // Needs _islandsConfig to be filled already, and must exist before InitIslands, which hands it
  // to the spots.
  _buildingModuleUpgradeManager =
      std::make_shared<BuildingModuleUpgradeManager>(_islandsConfig, openedLevelsNum);
  InitIslands(openedLevelsNum);
  // Thresholds depend on the configuration, so those cached from an earlier one must not survive.
  _starsNeededForUpgradeOnLevels.clear();
  const int level = std::max(1, Data::LevelNum());
  StarsToComplete(level);
  // Ladder entries are running totals, so the bar shows the part above the level's start. With
  // thresholds 5 and 12, level 2 and 8 stars in total, low is 5 and the bar reads 3 of 7.
  const int low = StarsToComplete(level - 1);
  if (MainUIController* ui = _mainUIController.Get()) {
    ui->Initialize(std::max(0, Data::TotalStarsNum() - low), StarsToComplete(level) - low);
    ui->CollectAllCoinsButtonPressed.Add(this, &Self::CollectCoinsFromAllSpots);
  }
  _buildingModuleUpgradeManager->CoinsSpent.Add(this, &Self::OnCoinsSpent);
  initialized_ = true;
  CheckForCoinsInSpots();
}

// Pairs scene objects with configuration entries by index: container i with island i, spot j with
// spot data j. Reordering either side would move saved levels to other buildings, since the same
// indexes address the user data.
void BuildingModuleController::InitIslands(int openedLevelsNum) {
  const auto& islands = _islandsConfig.Islands;
  for (size_t i = 0; i < _islands.size(); ++i) {
    IslandContainer& container = _islands[i];
    const int island = static_cast<int>(i);
    for (size_t j = 0; j < container.BuildingSpots.size(); ++j) {
      BuildingSpot* spot = container.BuildingSpots[j].Get();
      if (!spot) continue;
      const BuildingSpotData* data = SpotData(_islandsConfig, island, static_cast<int>(j));
      if (!data) {
        // A configuration with fewer spots than the scene: the extra lots stay empty and closed.
        engine::Log::Warning("City: no configuration for spot {} of island {}; the lot stays closed", j, i);
        spot->gameObject()->SetActive(false);
        continue;
      }
      const int house = Data::GetBuildingSpotHouseLevel(island, static_cast<int>(j));
      // The coin reward comes from the rung of the house level owned now; when there is no such
      // rung, the reward is 0.
      const UpgradeData* rung = Rung(data->HouseUpgrades, house);
      spot->Initialize(_buildingModuleUpgradeManager, island, static_cast<int>(j),
                       rung ? rung->CoinsReward : 0, _islandsConfig.RewardMinutesInterval);
      spot->BuildingSpotClicked.Add(this, &Self::OnBuildingSpotClicked);
      spot->BuildingSpotUpgraded.Add(this, &Self::OnBuildingSpotUpgraded);
      spot->CoinsCollected.Add(this, &Self::OnCoinsEarned);
      if (BuildingSpotRewardTimerUI* timer = spot->RewardTimerUi())
        timer->RewardСanBeReceived.Add(this, &Self::CheckForCoinsInSpots);
    }
    if (SpecialBuildingSpot* special = container.SpecialBuildingSpot.Get()) {
      if (SpecialBuilding(_islandsConfig, island)) {
        special->Initialize(_buildingModuleUpgradeManager, island);
        special->BuildingSpotClicked.Add(this, &Self::OnSpecialBuildingSpotClicked);
        // A special building shares the handler of ordinary upgrades, so buying it also adds stars
        // and runs the completion check.
        special->SpecialBuildingPurchased.Add(this, &Self::OnBuildingSpotUpgraded);
      } else {
        engine::Log::Warning("City: no special building configured for island {}", i);
        special->gameObject()->SetActive(false);
      }
    }
    // Signs on islands beyond the configuration are initialised with a requirement of 0 levels.
    if (NextIslandSign* sign = container.NextIslandSign.Get())
      sign->Initialize(i < islands.size() ? islands[i].LevelsForNextIsland : 0, openedLevelsNum);
  }
}

int BuildingModuleController::CoinsAmountFromSpots() const {
  int sum = 0;
  ForEachSpot([&](const BuildingSpot& spot) { sum += spot.GetAvailableCoinsRewardAmount(); });
  return sum;
}

// Does all its work before returning, in spite of the future. An exception from a spot is stored
// in the future and appears at get().
std::future<int> BuildingModuleController::AsyncCoinsAmountFromSpots() const {
  std::promise<int> promise;
  try {
    int sum = 0;
    ForEachSpot([&](const BuildingSpot& spot) { sum += spot.AsyncGetAvailableCoinsRewardAmount().get(); });
    promise.set_value(sum);
  } catch (...) {
    promise.set_exception(std::current_exception());
  }
  return promise.get_future();
}

void BuildingModuleController::CheckForCoinsInSpots() {
  if (MainUIController* ui = _mainUIController.Get()) {
    const int amount = CoinsAmountFromSpots();
    ui->EnableCollectAllCoinsButton(amount > 0, amount);
  }
}

// Totals and labels are not touched here; they follow from the CoinsCollected events handled in
// OnCoinsEarned.
void BuildingModuleController::CollectCoinsFromAllSpots() {
  ForEachSpot([](BuildingSpot& spot) { spot.CollectCoins(); });
}

void BuildingModuleController::OnBuildingSpotClicked(BuildingSpotBase* bs) {
  auto* spot = dynamic_cast<BuildingSpot*>(bs);
  // While a panel is open, clicks on other spots are ignored, so the panel and camera keep their
  // target.
  if (!spot || upgradeMode_) return;
  const BuildingSpotData* data = SpotData(_islandsConfig, spot->IslandIndex(), spot->BuildingSpotIndex());
  MainUIController* ui = _mainUIController.Get();
  // All lookups are checked before upgrade mode starts, because the mode turns scrolling off and
  // is left through the panel's close event.
  if (!data || !ui) return;
  EnterToUpgradeMode(spot->transform()->Position().x, spot->ZoomCameraOffset(), 0);
  if (UpgradeUIController* panel = ui->UpgradeUi()) panel->InitializeUpgradeUIItem(*data, spot);
  // Passes false whatever the amount; closing the panel runs CheckForCoinsInSpots, which decides
  // again from the sum.
  ui->EnableCollectAllCoinsButton(false, CoinsAmountFromSpots());
  ui->ShowReturnToGameplayButton(false);
}

void BuildingModuleController::OnSpecialBuildingSpotClicked(BuildingSpotBase* bs) {
  auto* spot = dynamic_cast<SpecialBuildingSpot*>(bs);
  MainUIController* ui = _mainUIController.Get();
  // The index is checked against the configuration because it is used below to address Islands
  // directly. A null spot gives -1 and is rejected with the rest.
  const int island = bs ? bs->IslandIndex() : -1;
  if (!spot || !ui || upgradeMode_ || island < 0 || island >= static_cast<int>(_islandsConfig.Islands.size()))
    return;
  EnterToUpgradeMode(spot->transform()->Position().x, spot->ZoomCameraOffset(),
                     spot->ZoomOutCameraXPositionOffset());
  if (UpgradeUIController* panel = ui->UpgradeUi())
    panel->InitializeUpgradeUIItem(
        _islandsConfig.Islands[static_cast<size_t>(island)].SpecialBuildingSpotData, spot);
  ui->EnableCollectAllCoinsButton(false, CoinsAmountFromSpots());
}

// Everything changed here has its counterpart in ExitUpgradeMode: the flag, scrolling, camera
// focus and the reward timers. A step added to one needs its reverse in the other.
void BuildingModuleController::EnterToUpgradeMode(float x, engine::Vec3 zoomCameraPosition,
                                                  float zoomOutOffset) {
  upgradeMode_ = true;
  if (IslandScroller* scroller = _islandScroller.Get()) scroller->EnableScroll = false;
  if (CameraController* camera = _cameraController.Get())
    camera->CameraFocusOnSpot(x, zoomCameraPosition, zoomOutOffset);
  ForEachSpot([](BuildingSpot& spot) { spot.ShowRewardTimer(false); });
}

void BuildingModuleController::ExitUpgradeMode() {
  upgradeMode_ = false;
  if (IslandScroller* scroller = _islandScroller.Get()) scroller->EnableScroll = true;
  if (CameraController* camera = _cameraController.Get()) camera->UnFocus();
  ForEachSpot([](BuildingSpot& spot) { spot.ShowRewardTimer(true); });
}

void BuildingModuleController::UpdateBuildingSpotsUpgradeBadges() {
  ForEachSpot([](BuildingSpot& spot) { spot.CheckUpgradeAvailable(); });
}

// The balance is raised before listeners and UI are told, so whoever reads CoinsNum in response
// sees the new value.
void BuildingModuleController::OnCoinsEarned(int earned, engine::Transform* spot) {
  Data::CoinsNum += std::max(0, earned);
  CoinsEarned.Invoke(earned);
  if (MainUIController* ui = _mainUIController.Get()) {
    // The displayed number changes only when the coin animation reports back, and the UI may be
    // gone by then, hence the Ref.
    engine::Ref<MainUIController> ref(ui);
    ui->PlayCollectCoinsAnim(spot, [ref] {
      if (MainUIController* u = ref.Get()) u->UpdateCoinsNum();
    });
  }
  CheckForCoinsInSpots();
  // More coins can bring further upgrades within reach, so the badges are checked again.
  UpdateBuildingSpotsUpgradeBadges();
}

// Does not change CoinsNum itself; it passes the event on and refreshes the label and badges.
void BuildingModuleController::OnCoinsSpent(int spent) {
  CoinsSpent.Invoke(spent);
  if (MainUIController* ui = _mainUIController.Get()) ui->UpdateCoinsNum();
  UpdateBuildingSpotsUpgradeBadges();
}

void BuildingModuleController::OnBuildingSpotUpgraded(engine::Transform* spot, UpgradeData upgradeData) {
  AddStars(upgradeData.StarsReward, spot);
  CheckForAllUpgradesCompleted();
}

// Appends entry n, the total stars needed to complete level n + 1. It must be called with n equal
// to the current ladder size, because it reads the entries just before n and pushes at the end.
void BuildingModuleController::AddNeededStarsForLevel(int n) {
  auto& ladder = _starsNeededForUpgradeOnLevels;
  int entry;
  if (n == 0) {
    entry = _islandsConfig.StarsForLevel1;
  } else if (n == 1) {
    entry = _islandsConfig.StarsForLevel2;
  } else if (n == 2) {
    entry = _islandsConfig.StarsForLevel3;
  } else {
    // Entries 3 to 10 use the first base value, entries from 11 on the second.
    const int b =
        n <= 10 ? _islandsConfig.BaseStarsNeededBeforeLevel10 : _islandsConfig.BaseStarsNeededAfterLevel10;
    // Each step is the previous step plus b. With entries 5, 12, 22 and b = 4, the next is 2 × 22
    // - 12 + 4 = 36: a step of 14 after one of 10. The sum is made in 64 bits and then capped, so
    // it cannot overflow an int.
    const long long next = 2LL * ladder[static_cast<size_t>(n - 1)] - ladder[static_cast<size_t>(n - 2)] + b;
    entry = static_cast<int>(std::min<long long>(next, INT32_MAX / 4));
  }
  const int previous = n == 0 ? 0 : ladder[static_cast<size_t>(n - 1)];
  // After 22, a computed 20 becomes 23; a first entry of 0 becomes 1.
  if (entry <= previous) {
    engine::Log::Warning("City star ladder: entry {} = {} does not rise above {}; using {}", n, entry,
                         previous, previous + 1);
    entry = previous + 1;
  }
  ladder.push_back(entry);
}

// Returns the running total that ends the given level, extending the ladder in order as far as
// needed. Level 0 and below give 0, so callers can subtract the total of level - 1 even for level
// 1.
int BuildingModuleController::StarsToComplete(int level) {
  if (level <= 0) return 0;
  while (static_cast<int>(_starsNeededForUpgradeOnLevels.size()) < level)
    AddNeededStarsForLevel(static_cast<int>(_starsNeededForUpgradeOnLevels.size()));
  return _starsNeededForUpgradeOnLevels[static_cast<size_t>(level - 1)];
}

void BuildingModuleController::AddStars(int starsNum, engine::Transform* from) {
  const int previous = Data::TotalStarsNum();
  // The new total is saved before the animation starts, so the stars do not depend on its
  // finishing. The old total is kept for LevelUpAfterStars, which needs it as the bar's starting
  // point.
  Data::SetTotalStarsNum(previous + std::max(0, starsNum));
  Data::Flush();
  engine::Ref<Self> self(this);
  auto levelUp = [self, previous] {
    if (Self* s = self.Get()) s->LevelUpAfterStars(previous);
  };
  if (MainUIController* ui = _mainUIController.Get())
    ui->PlayCollectStarsAnim(from, levelUp);
  else
    levelUp();
}

// Raises the level as often as the total allows, with one bar update per level. With thresholds 5,
// 12, 22, level 1 and a total going from 3 to 13, the bar fills from 3 to 5 of 5, then 0 to 7 of
// 7, and ends at level 3 with 1 of 10.
void BuildingModuleController::LevelUpAfterStars(int previousTotal) {
  MainUIController* ui = _mainUIController.Get();
  const int total = Data::TotalStarsNum();
  const int l0 = std::max(1, Data::LevelNum());
  int from = std::max(0, previousTotal - StarsToComplete(l0 - 1));
  int needed = StarsToComplete(l0) - StarsToComplete(l0 - 1);
  // The level is read from the saved data each time round, because the loop body raises it. A
  // total equal to the threshold already completes the level.
  for (int guard = 0; guard < kMaxLevelUpsAtOnce && total >= StarsToComplete(std::max(1, Data::LevelNum()));
       ++guard) {
    const int level = std::max(1, Data::LevelNum());
    const int nextNeed = StarsToComplete(level + 1) - StarsToComplete(level);
    if (ui) ui->UpdateStarsNum(from, needed, needed, level + 1, nextNeed);
    Data::SetLevelNum(level + 1);
    needed = nextNeed;
    // After the first level gained, each further bar starts empty.
    from = 0;
  }
  const int level = std::max(1, Data::LevelNum());
  if (ui) ui->UpdateStarsNum(from, total - StarsToComplete(level - 1), needed);
  Data::Flush();
  // A higher city level can unlock rungs, so the badges are checked only if the level has changed.
  if (level != l0) UpdateBuildingSpotsUpgradeBadges();
}

// Handles the first island only. The saved completed mark makes later calls return early, so the
// analytics events below are not sent again on each further upgrade.
void BuildingModuleController::CheckForAllUpgradesCompleted() {
  if (_islands.empty() || !_buildingModuleUpgradeManager || Data::GetIslandCompleted(0)) return;
  bool any = false;
  for (const auto& ref : _islands[0].BuildingSpots) {
    BuildingSpot* spot = ref.Get();
    if (!spot || !spot->gameObject()->ActiveSelf()) continue;
    any = true;
    // Both ladders of each active spot must be at their top; one unfinished ladder ends the check.
    if (!_buildingModuleUpgradeManager->MaxHouseUpgradeReached(*spot) ||
        !_buildingModuleUpgradeManager->MaxDecorationUpgradeReached(*spot))
      return;
  }
  // With no active spot the loop finds nothing unfinished, and that must not count as a completed
  // island.
  if (!any) return;
  Data::SetIslandCompleted(0);
  Data::Flush();
  CityAnalytics::SendToNameAttribution("BC_all_buildings_complete");
  nlohmann::ordered_json p;
  p["level_id"] = Data::LevelNum();
  p["island_id"] = "0";
  CityAnalytics::Send("BC_island_complete", p);
}

}  // namespace Tessel::CityBuildingModule
