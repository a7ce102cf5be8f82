#pragma once
// The single holder of the game's tunable values: built-in defaults, then the values set on the
// component in content, then the remote configuration read 1.5 s after start and again when the
// remote fetch completes. Every feature reads GameConfig::Instance() at the moment of use. It also
// owns the per-mode level index lists that map a content index to a level scene number.
#include <optional>
#include <string>
#include <vector>

#include "config/TimeChaseConfig.h"
#include "config/TurnBaseConfig.h"
#include "framework/GameMode.h"
#include "framework/LevelStatus.h"
#include "framework/SingletonComponent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameConfig : public SingletonComponent<GameConfig, SingletonRule::FirstWins> {
 public:
  // The registered configuration, or null when none is alive.

  // Content fields (names are the remote keys where a key overwrites them).
  float cameraSize = 5;
  float barSpeed = 8;     // world units per second
  float runSpeed = 2.5f;  // world units per second
  int test_level_option = 1;
  int rate_us_first_show = 12;
  std::vector<int> skin_filling_bar;
  std::vector<int> levelRewardRange;  // remote key "Level_reward_range"
  int allow_bannerinter = 0;
  int rv_no_thanks_delay = 2;  // seconds
  int BuildingModuleUnlockLevel = 5;
  bool XmasEnable = false;
  bool roulette_rv_placement = false;
  bool Int_before_screen = false;
  bool free_hint_rv = false;
  bool hint_RV_gameplay_screen_animation = false;
  bool Show_difficulty_pop_up = false;
  int Show_difficulty_pop_up_level = 0;
  int level_show_special_offer = 0;
  TurnBaseConfig turnBaseConfig = DefaultTurnBaseConfig();
  TimeChaseConfig timeChaseConfig = DefaultTimeChaseConfig();
  int addTurnModeTurnBaseRvNum = 3;
  int addSecondModeTimeChaseRvNum = 5;
  std::string turnBaseModeName;
  std::string timeChaseModeName = "Monster Run";
  // Read from the remote configuration and kept; no feature reads them from here.
  int unlock_start_price = 0;
  int unlock_price_jump = 0;
  int sendNotificationAt = 0;
  std::vector<int> InterstitialPattern;
  std::string ServerBuildingModuleEnabled;

  // Reads every remote key in order. A malformed integer, flag, list or record throws out of it
  // and leaves the later keys, fetchCompleted and the completion event untouched.
  void InitFromRemoteConfig();
  bool IsFetchComplete() const { return fetchCompleted; }

  // Level catalogue.
  // Levels of the mode after the remote adjustment; 0 for a mode without a list.
  int TotalLevel(GameMode gameMode) const;
  // Scene number played at content index `map` (1-based, clamped to the list).
  int GetLevelIndexAfterSwap(GameMode mode, int map) const;
  // Applies the remote adjustment list stored under `key` to `levelIndex`; then announces the read.
  void ParseLevelIndexFromRemoteConfig(const std::string& key, std::vector<int>& levelIndex);
  // Exchanges the entries at 1-based positions a and b; throws std::out_of_range outside the list.
  static void SwapLevel(std::vector<int>& source, int a, int b);

  // Special-mode lookups (1-based levels): the list entry, continued past the list by its step.
  int GetCostUnlockTurnBaseLevel(int level) const;
  int GetRewardTurnBaseLevel(int level) const;
  int GetRewardTimeChaseLevel(int level) const;
  // The normal level from which challenge `level` opens; -1 for a level of 0 or less.
  int GetLevelUnlockTurnBaseAtLevel(int level) const;
  bool IsTurnBaseLevelAvailable(int level) const;
  // The profile's status of a challenge level; Locked when there is no configuration.
  static LevelStatus TurnBaseLevelStatus(int level);
  bool IsTurnBaseLevelUnlocking(int levelJustComplete, int levelTurnbase) const;
  // Tuning aids: the record as JSON in the error log.
  void ToJsonTurnBaseConfig() const;
  void ToJsonTimeChaseConfig() const;

  static TurnBaseConfig DefaultTurnBaseConfig();
  static TimeChaseConfig DefaultTimeChaseConfig();

  void OnSingletonAwake() override;
  void OnSingletonLost() override;
  void Start() override;
  void OnSingletonDestroy() override;

 private:
  engine::Coroutine StartRoutine();
  // The provider's text for `key`; nothing when there is no provider or it has no value.
  std::optional<std::string> RemoteText(const std::string& key) const;
  int RemoteInt(const std::string& key) const;
  bool RemoteFlag(const std::string& key) const { return RemoteInt(key) == 1; }
  std::vector<int> RemoteIntList(const std::string& key) const;
  // The natural order 1 … n of the mode's level scenes.
  static std::vector<int> NaturalOrder(GameMode mode);
  // Last step of a read: building-module values, the skin catalogue, fetched, announced.
  void CompleteRead();
  void BuildLevelLists();
  const std::vector<int>* ListOf(GameMode mode) const;

  std::vector<int> levelIndex;
  std::vector<int> levelTimeChaseIndex;
  std::vector<int> levelTurnBaseIndex;
  bool fetchCompleted = false;
  bool subscribedToFetch_ = false;
};
