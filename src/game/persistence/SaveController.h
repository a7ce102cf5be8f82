#pragma once
// Keeper of the player profile. Progress, coins, tickets and purchases live in static values
// that their setters write straight to the preference store; the rest of the profile is one
// SaveData cached here and written whole to the data folder's "save.dat" by Save(). The newest
// SaveController object wins; its statics survive scene changes.
#include <optional>
#include <string>
#include <vector>

#include "framework/GameMode.h"
#include "framework/Singleton.h"
#include "persistence/PlayedLevelSource.h"
#include "persistence/SaveData.h"
#include "persistence/TurnBaseSaveData.h"

class SaveController : public Singleton<SaveController> {
 public:
  // Preference keys of the profile.
  static constexpr const char* HIGHEST_LEVEL_KEY = "HIGHEST_LEVEL_V2";
  static constexpr const char* HIGHEST_MAP_KEY = "HIGHEST_MAP";
  static constexpr const char* COIN_KEY = "COIN_V2";
  static constexpr const char* BOUGHT_BUNDLE_KEY = "BOUGHT_BUNDLE";
  static constexpr const char* FREE_HINT_KEY = "FREE_HINT";
  static constexpr const char* HIGHEST_TIME_CHASE_KEY = "HighestTimeChaseLevel";
  static constexpr const char* HIGHEST_TURN_BASE_KEY = "HighestTurnBaseLevel";
  // Level numbers past this are not progress but a broken store (one a minute for two years);
  // stored numbers are clamped into 1 … kMaxLevelNumber where they are read.
  static constexpr int kMaxLevelNumber = 1'000'000;
  static constexpr const char* SAVE_DATA_KEY = "save_data";
  static constexpr const char* SAVE_FILE_NAME = "save.dat";

  // In-memory profile values, loaded when a controller is created.
  static int highestLevel;
  static int highestMap;
  static int coin;
  static bool boughtBundle;
  static bool isFreeHintUsed;
  static int highestTimeChaseLevel;
  static int selectedTurnBaseLevel;  // not stored; set by the challenge selection
  static int skipAdRemain;
  static std::vector<std::string> boughtPackId;
  static bool isX2Coin;
  static TurnBaseSaveData turnBaseSaveData;

  // The cached profile, loaded (or created and migrated) on first use.
  SaveData& GetSaveData() { return LoadedSaveData(); }
  static SaveData& LoadedSaveData();
  // Writes the profile file; failures are reported as "save_error" and leave the old file.
  static void Save();
  // Data folder + "/save.dat".
  static std::string SavePath();

  static void SetHighestLevel(int level);
  static void SetHighestMap(int map);
  static void SetHighestGameModeLevel(GameMode gameMode, int level);
  // Never below 0.
  static void SetCoin(int c);
  static void AddCoin(int num);
  static void MinusCoin(int num);
  static bool CanBuy(int coinNeed) { return coin >= coinNeed; }
  // The skin every new profile owns and wears.
  static constexpr const char* DEFAULT_SKIN = "Basic";
  static void UnlockSkin(const std::string& skin);
  static void SetCurrentSkin(const std::string& skin);
  static void AddSkipAdTicket(int num);
  static void ConsumeSkipAdTicket();
  static bool HasSkipAdTicket() { return skipAdRemain > 0; }
  static void AddBoughtPackId(const std::string& id);
  static void SetBoughtBundle();
  static void SetFreeHintUsed();
  static void SaveTrackedEventName(const std::string& name);
  // Moves the values of the preference-only format into a newly created profile, then saves.
  static void BindOldData();

  // Forgets the cached profile and the in-memory values, as a new run of the application starts.
  static void UnloadProfile();
  // The component (a PlayedLevelSource) whose level the analytics report; null for none.
  static void SetPlayedLevelSource(engine::Component* source);
  // The level of that source while it is alive, else the saved highest level.
  static int PlayedLevel();

  void OnInstanceAwake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  static void LoadProfile();
  static void LoadValues();

  static std::optional<SaveData> saveData_;
  static bool boughtPackIdLoaded_;
  static engine::Ref<engine::Component> playedLevelSource_;
};
