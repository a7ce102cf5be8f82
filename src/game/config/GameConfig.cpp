/*
 * Keeps the game's tuning values and the play order of levels for each mode, and answers questions
 * about costs, rewards and unlocking from them. Content values and natural level orders serve
 * first; Start then reads the remote values after a short wait, and once more when a fetch still
 * under way completes. Remote adjustments swap and remove entries in the level lists, and the
 * lookup methods read whatever lists and records are current. Listeners learn of new values
 * through the fetch-complete event.
 */
#include "config/GameConfig.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "config/LevelAdjustmentData.h"
#include "config/LevelCatalogue.h"
#include "config/RemoteValueParser.h"
#include "framework/BaseRemoteConfigProvider.h"
#include "framework/EventSystemServiceStatic.h"
#include "framework/GameConstant.h"
#include "framework/ServiceProvider.h"
#include "persistence/SaveController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/storage/JsonText.h"
#include "skins/ResourceController.h"

namespace {

// Only the fields listed here can be set by name in content. Others, such as unlock_start_price
// and InterstitialPattern, get their values in InitFromRemoteConfig.
const bool kRegistered =
    engine::ComponentType<GameConfig>("GameConfig")
        .Field("cameraSize", &GameConfig::cameraSize)
        .Field("barSpeed", &GameConfig::barSpeed)
        .Field("runSpeed", &GameConfig::runSpeed)
        .Field("test_level_option", &GameConfig::test_level_option)
        .Field("rate_us_first_show", &GameConfig::rate_us_first_show)
        .Field("skin_filling_bar", &GameConfig::skin_filling_bar)
        .Field("levelRewardRange", &GameConfig::levelRewardRange)
        .Field("allow_bannerinter", &GameConfig::allow_bannerinter)
        .Field("rv_no_thanks_delay", &GameConfig::rv_no_thanks_delay)
        .Field("BuildingModuleUnlockLevel", &GameConfig::BuildingModuleUnlockLevel)
        .Field("XmasEnable", &GameConfig::XmasEnable)
        .Field("roulette_rv_placement", &GameConfig::roulette_rv_placement)
        .Field("Int_before_screen", &GameConfig::Int_before_screen)
        .Field("free_hint_rv", &GameConfig::free_hint_rv)
        .Field("hint_RV_gameplay_screen_animation", &GameConfig::hint_RV_gameplay_screen_animation)
        .Field("Show_difficulty_pop_up", &GameConfig::Show_difficulty_pop_up)
        .Field("Show_difficulty_pop_up_level", &GameConfig::Show_difficulty_pop_up_level)
        .Field("level_show_special_offer", &GameConfig::level_show_special_offer)
        .Field("turnBaseConfig", &GameConfig::turnBaseConfig)
        .Field("timeChaseConfig", &GameConfig::timeChaseConfig)
        .Field("addTurnModeTurnBaseRvNum", &GameConfig::addTurnModeTurnBaseRvNum)
        .Field("addSecondModeTimeChaseRvNum", &GameConfig::addSecondModeTimeChaseRvNum)
        .Field("turnBaseModeName", &GameConfig::turnBaseModeName)
        .Field("timeChaseModeName", &GameConfig::timeChaseModeName)
        .Register();

// List entry k (1-based), continued past the list by `step`. A missing or empty list continues
// from 0, so a record that only gives steps still answers a rising sequence; no level (k < 1)
// costs or pays nothing.
int ListThenStep(const std::vector<int>& list, int step, int k) {
  // With the list 100, 150, 200, 250, 300 and step 50, entry 2 is 150 and entry 7 is 300 + 50 * 2
  // = 400. An empty list with step 10 gives 30 for entry 3.
  if (k < 1) return 0;
  const int size = static_cast<int>(list.size());
  if (k <= size) return list[k - 1];
  const int last = list.empty() ? 0 : list.back();
  return last + step * (k - size);
}

// An empty text counts as blank too. The unsigned char parameter matters: isspace is undefined for
// the negative values a plain char can hold.
bool IsBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

// Past its ten entries the unlock order goes on by 2, so turn-based level 11 opens at 23. Level 6
// costs 350, and level 7 pays 110.
TurnBaseConfig GameConfig::DefaultTurnBaseConfig() {
  return TurnBaseConfig{.enableRV_Multi = true,
                        .orderUnlock = {3, 5, 7, 9, 11, 13, 15, 17, 19, 21},
                        .repeatLevel = 2,
                        .priceUnlock = {100, 150, 200, 250, 300},
                        .repeatPrice = 50,
                        .reward = {50, 60, 70, 80, 90, 100},
                        .repeatReward = 10};
}

// Rewards go on by 10 after the fifth entry: level 6 pays 90 and level 7 pays 100.
TimeChaseConfig GameConfig::DefaultTimeChaseConfig() {
  return TimeChaseConfig{.enableRV_Multi = true,
                         .levelUnlockTimeChaseMode = 10,
                         .reward = {40, 50, 60, 70, 80},
                         .repeatReward = 10};
}

// The first configuration keeps the run: it may already hold remote values and an adjusted
// level order, so a newcomer (a scene that carries its own copy) removes itself.
void GameConfig::OnSingletonLost() {
  engine::Log::Warning("GameConfig: a configuration already exists; destroying the new one on '{}'",
                       gameObject()->Name());
}

void GameConfig::OnSingletonAwake() {
  // The object must outlive scene changes, since the remote values and adjusted lists live in it.
  engine::DontDestroyOnLoad(gameObject());
  // Gives every mode a usable order at once, so level lookups work before any remote value has
  // been read.
  BuildLevelLists();
}

void GameConfig::Start() {
  // A duplicate that is on its way out must not subscribe to the fetch or read values.
  if (Instance() != this) return;
  StartCoroutine(StartRoutine());
}

engine::Coroutine GameConfig::StartRoutine() {
  co_await engine::WaitForSeconds(1.5f);
  // Subscribed before the first read: a value that fails to parse ends this routine, and the
  // read at the end of the fetch must still come.
  Tessel::BaseRemoteConfigProvider* provider = Tessel::ServiceProvider::RemoteConfig();
  // A fetch that is already complete needs no subscription, because the read below sees its
  // values. The flag prevents a double subscription and tells OnSingletonDestroy whether there is
  // one to remove.
  if (provider && !provider->FetchCompleted() && !subscribedToFetch_) {
    provider->FetchComplete.Add(this, &GameConfig::InitFromRemoteConfig);
    subscribedToFetch_ = true;
  }
  InitFromRemoteConfig();
}

void GameConfig::OnSingletonDestroy() {
  // The provider may outlive this object, and a handler left behind would then be called on a
  // destroyed configuration.
  if (subscribedToFetch_)
    if (auto* provider = Tessel::ServiceProvider::RemoteConfig())
      provider->FetchComplete.Remove(this, &GameConfig::InitFromRemoteConfig);
}

std::optional<std::string> GameConfig::RemoteText(const std::string& key) const {
  Tessel::BaseRemoteConfigProvider* provider = Tessel::ServiceProvider::RemoteConfig();
  // No provider gives the same empty result type as a key without a value, so callers handle both
  // in one way.
  if (!provider) return std::nullopt;
  return provider->GetParameter(key);
}

int GameConfig::RemoteInt(const std::string& key) const {
  return RemoteValueParser::ParseInt(key, RemoteText(key));
}

std::vector<int> GameConfig::RemoteIntList(const std::string& key) const {
  return RemoteValueParser::ParseIntArray(key, RemoteText(key));
}

// May run more than once, so each step has to give the same result when repeated. Values are
// assigned one by one: if a parser throws, the fields before it are already new and those after it
// keep their old values.
void GameConfig::InitFromRemoteConfig() {
  test_level_option = RemoteInt("test_level_option");
  rate_us_first_show = RemoteInt("rate_us_first_show");
  levelRewardRange = RemoteIntList("Level_reward_range");
  unlock_start_price = RemoteInt("unlock_start_price");
  unlock_price_jump = RemoteInt("unlock_price_jump");
  skin_filling_bar = RemoteIntList("skin_filling_bar");
  allow_bannerinter = RemoteInt("allow_bannerinter");
  sendNotificationAt = RemoteInt("sendNotificationAt");
  rv_no_thanks_delay = RemoteInt("rv_no_thanks_delay");
  XmasEnable = RemoteFlag("XmasEnable");
  roulette_rv_placement = RemoteFlag("roulette_rv_placement");
  Int_before_screen = RemoteFlag("Int_before_screen");
  free_hint_rv = RemoteFlag("free_hint_rv");
  hint_RV_gameplay_screen_animation = RemoteFlag("hint_RV_gameplay_screen_animation");
  Show_difficulty_pop_up = RemoteFlag("Show_difficulty_pop_up");
  Show_difficulty_pop_up_level = RemoteInt("Show_difficulty_pop_up_level");
  addTurnModeTurnBaseRvNum = RemoteInt("addTurnModeTurnBaseRvNum");
  addSecondModeTimeChaseRvNum = RemoteInt("addSecondModeTimeChaseRvNum");
  level_show_special_offer = RemoteInt("level_show_special_offer");

  // An empty text keeps the record set in content; a text replaces the whole record.
  if (auto text = RemoteText("turnBaseConfig"); text && !text->empty())
    turnBaseConfig = RemoteValueParser::ParseJson("turnBaseConfig", *text).get<TurnBaseConfig>();
  if (auto text = RemoteText("timeChaseConfig"); text && !text->empty())
    timeChaseConfig = RemoteValueParser::ParseJson("timeChaseConfig", *text).get<TimeChaseConfig>();

  InterstitialPattern =
      RemoteValueParser::ParseIntSeparated("InterstitialPattern", RemoteText("InterstitialPattern"), ';');
  // A label without a value keeps the one it has: an empty mode name is never shown.
  if (auto text = RemoteText("turnBaseModeName")) turnBaseModeName = *text;
  if (auto text = RemoteText("timeChaseModeName")) timeChaseModeName = *text;
  BuildingModuleUnlockLevel = RemoteInt("BuildingModuleUnlockLevel");
  // Unlike the mode names above, a missing value does not keep the previous one here; it becomes
  // an empty text.
  ServerBuildingModuleEnabled = RemoteText("ServerBuildingModuleEnabled").value_or("");

  // Each read adjusts the natural order afresh: applying the same swaps to an already adjusted
  // list would undo them, and the same removals would drop further levels.
  levelIndex = NaturalOrder(GameMode::Normal);
  // Each list is rebuilt just before its own adjustment is read, so the three modes never share
  // changes.
  ParseLevelIndexFromRemoteConfig("level_adjustment", levelIndex);
  levelTimeChaseIndex = NaturalOrder(GameMode::TimeChase);
  ParseLevelIndexFromRemoteConfig("level_time_chase_adjustment", levelTimeChaseIndex);
  levelTurnBaseIndex = NaturalOrder(GameMode::TurnBase);
  ParseLevelIndexFromRemoteConfig("level_turn_base_adjustment", levelTurnBaseIndex);

  // Set before the event goes out, so a listener that checks the flag already finds it true.
  fetchCompleted = true;
  EventSystemServiceStatic::DispatchAll(GameConstant::EVENT_BATCH_NAME::ON_FETCH_REMOTE_CONFIG_COMPLETE);
}

// Applies a JSON array of adjustments to one mode's list, in array order, so each entry sees what
// the previous ones left. Within an entry swaps come before removals: for 1, 2, 3, 4, 5 the swap
// 2-4 gives 1, 4, 3, 2, 5, and removing position 2 then drops level 4.
void GameConfig::ParseLevelIndexFromRemoteConfig(const std::string& key, std::vector<int>& list) {
  if (!IsBlank(key)) {
    std::optional<std::string> value = RemoteText(key);
    if (!value || IsBlank(*value)) return;
    // A failure anywhere inside ends the parsing and is logged. Changes made before it stay in the
    // list; they are not rolled back.
    try {
      nlohmann::json entries = RemoteValueParser::ParseJson(key, *value);
      if (!entries.is_array()) throw std::invalid_argument("expected a JSON array of adjustments");
      for (const nlohmann::json& item : entries) {
        const auto entry = item.get<LevelAdjustmentData>();
        if (!IsBlank(entry.swap)) {
          for (const std::string& piece : RemoteValueParser::Split(entry.swap, ',')) {
            std::vector<std::string> ends = RemoteValueParser::Split(piece, '-');
            // A piece must have exactly two ends: 3-7 is a swap, while 3 or 3-5-7 is skipped
            // without an error.
            if (ends.size() != 2) continue;
            SwapLevel(list, RemoteValueParser::ParseInt(key, ends[0]),
                      RemoteValueParser::ParseInt(key, ends[1]));
          }
        }
        if (!IsBlank(entry.remove)) {
          // Positions name the list as it stood before this entry's removals.
          std::vector<int> values;
          for (const std::string& piece : RemoteValueParser::Split(entry.remove, ',')) {
            // Positions count from 1. The check throws before anything of this entry is erased, so
            // one bad position cancels all of the entry's removals, though not its swaps.
            const int position = RemoteValueParser::ParseInt(key, piece);
            if (position < 1 || position > static_cast<int>(list.size()))
              throw std::out_of_range("remove position " + std::to_string(position) + " is outside 1.." +
                                      std::to_string(list.size()));
            values.push_back(list[position - 1]);
          }
          // Erasing by value keeps positions from shifting midway: removing 1,2 from 1, 2, 3, 4
          // leaves 3, 4, while erasing by position one at a time would take 1 and 3. Levels are
          // unique in the list, so a position named twice finds nothing the second time.
          for (int v : values)
            if (auto it = std::find(list.begin(), list.end(), v); it != list.end()) list.erase(it);
        }
      }
    } catch (const std::exception& e) {
      engine::Log::Error("Parse level swap data failed {}", e.what());
    }
  }
  CompleteRead();
}

void GameConfig::CompleteRead() {
  BuildingModuleUnlockLevel = RemoteInt("BuildingModuleUnlockLevel");
  ServerBuildingModuleEnabled = RemoteText("ServerBuildingModuleEnabled").value_or("");
  // The skin data goes to the separate skin catalogue, which may not be loaded; the data is then
  // only noted in the log. An empty text leaves the catalogue as it is.
  if (auto skins = RemoteText("skinShopData"); skins && !skins->empty()) {
    if (ResourceController* catalogue = ResourceController::Instance())
      catalogue->BindSkinShopData(*skins);
    else
      engine::Log::Info("GameConfig: no skin catalogue loaded to take the remote skinShopData");
  }
  fetchCompleted = true;
  EventSystemServiceStatic::DispatchAll(GameConstant::EVENT_BATCH_NAME::ON_FETCH_REMOTE_CONFIG_COMPLETE);
}

void GameConfig::SwapLevel(std::vector<int>& source, int a, int b) {
  const int size = static_cast<int>(source.size());
  // Both positions count from 1 and are checked before the list is touched, so a bad pair changes
  // nothing. The exception is caught and logged by ParseLevelIndexFromRemoteConfig. Equal
  // positions are allowed and have no effect.
  if (a < 1 || a > size || b < 1 || b > size)
    throw std::out_of_range("swap " + std::to_string(a) + "-" + std::to_string(b) + " is outside 1.." +
                            std::to_string(size));
  std::swap(source[a - 1], source[b - 1]);
}

std::vector<int> GameConfig::NaturalOrder(GameMode mode) {
  // A negative count would turn into a huge size for the vector, so it is raised to 0 and gives an
  // empty list. A count of 3 gives 1, 2, 3.
  std::vector<int> order(std::max(0, LevelCatalogue::BuildListCount(mode)));
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i) + 1;
  return order;
}

void GameConfig::BuildLevelLists() {
  levelIndex = NaturalOrder(GameMode::Normal);
  levelTimeChaseIndex = NaturalOrder(GameMode::TimeChase);
  levelTurnBaseIndex = NaturalOrder(GameMode::TurnBase);
}

// The one mapping from mode to list. A mode without a list gets null, which TotalLevel reports as
// 0 levels and GetLevelIndexAfterSwap answers with the number it was given. The pointer refers to
// a member, so a later remote read changes what it shows.
const std::vector<int>* GameConfig::ListOf(GameMode mode) const {
  switch (mode) {
    case GameMode::Normal:
      return &levelIndex;
    case GameMode::TimeChase:
      return &levelTimeChaseIndex;
    case GameMode::TurnBase:
      return &levelTurnBaseIndex;
    default:
      return nullptr;
  }
}

int GameConfig::TotalLevel(GameMode gameMode) const {
  const std::vector<int>* list = ListOf(gameMode);
  return list ? static_cast<int>(list->size()) : 0;
}

int GameConfig::GetLevelIndexAfterSwap(GameMode mode, int map) const {
  const std::vector<int>* list = ListOf(mode);
  if (!list) return map;
  // Every level removed by an adjustment: the first scene is the only safe answer.
  if (list->empty()) return std::max(map, 1);
  // Numbers outside the list are held at its ends: with the list 1, 4, 3, asking for 2 gives 4,
  // asking for 9 gives 3 and asking for 0 gives 1.
  const int position = std::clamp(map, 1, static_cast<int>(list->size()));
  return (*list)[position - 1];
}

int GameConfig::GetCostUnlockTurnBaseLevel(int level) const {
  return ListThenStep(turnBaseConfig.priceUnlock, turnBaseConfig.repeatPrice, level);
}

int GameConfig::GetRewardTurnBaseLevel(int level) const {
  return ListThenStep(turnBaseConfig.reward, turnBaseConfig.repeatReward, level);
}

int GameConfig::GetRewardTimeChaseLevel(int level) const {
  return ListThenStep(timeChaseConfig.reward, timeChaseConfig.repeatReward, level);
}

int GameConfig::GetLevelUnlockTurnBaseAtLevel(int level) const {
  // Returns -1 rather than the 0 of ListThenStep, so the answer for no level cannot be taken for
  // an unlock level. With the default record, level 12 gives 21 + 2 * 2 = 25.
  if (level <= 0) return -1;
  return ListThenStep(turnBaseConfig.orderUnlock, turnBaseConfig.repeatLevel, level);
}

// Static, so it can be asked before a configuration exists; the level then counts as not
// available, and the saved data still decides the status.
LevelStatus GameConfig::TurnBaseLevelStatus(int level) {
  GameConfig* config = Instance();
  return SaveController::turnBaseSaveData.GetLevelTurnBaseStatus(
      level, config && config->IsTurnBaseLevelAvailable(level));
}

bool GameConfig::IsTurnBaseLevelAvailable(int level) const {
  // Comes first, so the saved unlock-all flag overrides the order list and every check below.
  if (SaveController::turnBaseSaveData.unlockAllLevel) return true;
  if (level < 1) return false;
  const std::vector<int>& order = turnBaseConfig.orderUnlock;
  const int highest = SaveController::highestLevel;
  // Levels past the list have no entry to look at, so the continued sequence gives their
  // threshold. This also keeps the start of the search below inside the list.
  if (level > static_cast<int>(order.size())) return highest >= GetLevelUnlockTurnBaseAtLevel(level);
  // In a rising list the level's own entry is the smallest one searched, so it decides: with the
  // default order and a highest level of 8, level 3 (needs 7) is available and level 4 (needs 9)
  // is not.
  return std::any_of(order.begin() + (level - 1), order.end(), [&](int v) { return v <= highest; });
}

bool GameConfig::IsTurnBaseLevelUnlocking(int levelJustComplete, int levelTurnbase) const {
  const std::vector<int>& order = turnBaseConfig.orderUnlock;
  if (levelTurnbase <= static_cast<int>(order.size()))
    return std::find(order.begin(), order.end(), levelJustComplete) != order.end();
  return levelJustComplete == GetLevelUnlockTurnBaseAtLevel(levelTurnbase);
}

void GameConfig::ToJsonTurnBaseConfig() const {
  // Writes the record as it stands now, including any remote replacement, as one line of JSON in
  // the log.
  engine::Log::Error("{}", nlohmann::json(turnBaseConfig).dump());
}

void GameConfig::ToJsonTimeChaseConfig() const {
  engine::Log::Error("{}", nlohmann::json(timeChaseConfig).dump());
}
