#pragma once
// The challenge (turn-limited) record kept under the preference key "TurnBaseSaveData": which
// challenge levels are unlocked, failed and completed, and the unlock-all purchase. Every change
// is stored and flushed at once. Held by SaveController::turnBaseSaveData.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "framework/LevelStatus.h"

class TurnBaseSaveData {
 public:
  static constexpr const char* KEY = "TurnBaseSaveData";

  std::vector<int> unlockedLevels;
  std::vector<int> failedLevels;
  std::vector<int> completedLevels;
  bool unlockAllLevel = false;

  // Adds to the completed list (once) and takes the level off the failed list.
  void CompleteLevel(int level);
  // Adds to the failed list unless the level is already failed or completed.
  void FailedLevel(int level);
  void UnlockLevel(int level);
  bool IsLevelCompleted(int level) const;
  // Unlock-all bought, or the level was unlocked.
  bool IsLevelUnlocked(int level) const;
  bool IsLevelFailed(int level) const;
  // Locked while the level is not `available` (the configuration's say, see
  // GameConfig::TurnBaseLevelStatus), else Completed, Failed, Unlocked or Available in that order.
  LevelStatus GetLevelTurnBaseStatus(int level, bool available) const;
  // Writes the record under KEY and flushes the preference store.
  void Save() const;

  std::string ToJson() const;
  // A new record for empty text; throws for text that is not such a record.
  static TurnBaseSaveData FromJson(const std::string& json);
};

void to_json(nlohmann::json& j, const TurnBaseSaveData& d);
void from_json(const nlohmann::json& j, TurnBaseSaveData& d);
