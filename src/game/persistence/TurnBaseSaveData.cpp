/*
 * Keeps lists of level numbers plus an unlock-all flag, and writes the whole record as one JSON
 * text on each change made through its methods. Those methods look for the level first, so a
 * repeated call adds no duplicate and skips the write. Completing a level takes it off the failed
 * list, and FailedLevel() then refuses it, which keeps the two lists apart. Code that sets a field
 * directly has to call Save() itself.
 */
#include "persistence/TurnBaseSaveData.h"

#include <algorithm>
#include <stdexcept>

#include "persistence/JsonField.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/Prefs.h"

namespace {
bool Contains(const std::vector<int>& list, int level) {
  return std::find(list.begin(), list.end(), level) != list.end();
}
}  // namespace

void TurnBaseSaveData::CompleteLevel(int level) {
  if (IsLevelCompleted(level)) return;
  completedLevels.push_back(level);
  std::erase(failedLevels, level);
  Save();
}

void TurnBaseSaveData::FailedLevel(int level) {
  // Losing a replay of a completed level leaves the record as it is.
  if (IsLevelFailed(level) || IsLevelCompleted(level)) return;
  failedLevels.push_back(level);
  Save();
}

void TurnBaseSaveData::UnlockLevel(int level) {
  if (Contains(unlockedLevels, level)) return;
  unlockedLevels.push_back(level);
  Save();
}

bool TurnBaseSaveData::IsLevelCompleted(int level) const { return Contains(completedLevels, level); }
bool TurnBaseSaveData::IsLevelUnlocked(int level) const { return unlockAllLevel || Contains(unlockedLevels, level); }
bool TurnBaseSaveData::IsLevelFailed(int level) const { return Contains(failedLevels, level); }

// Results are tested before the unlock: a level in both unlockedLevels and failedLevels reads
// Failed. With unlockAllLevel set, an untouched level reads Unlocked, so Available comes back only
// while that flag is off.
LevelStatus TurnBaseSaveData::GetLevelTurnBaseStatus(int level, bool available) const {
  if (!available) return LevelStatus::Locked;
  if (IsLevelCompleted(level)) return LevelStatus::Completed;
  if (IsLevelFailed(level)) return LevelStatus::Failed;
  if (IsLevelUnlocked(level)) return LevelStatus::Unlocked;
  return LevelStatus::Available;
}

void TurnBaseSaveData::Save() const {
  engine::Prefs::SetString(KEY, ToJson());
  engine::Prefs::Save();
}

std::string TurnBaseSaveData::ToJson() const { return engine::JsonText::Dump(nlohmann::json(*this)); }

TurnBaseSaveData TurnBaseSaveData::FromJson(const std::string& json) {
  if (json.empty()) return {};
  std::string error;
  auto doc = engine::JsonText::Parse(json, &error);
  if (!doc) throw std::runtime_error(error);
  // The text "null" parses successfully but is no object, so it is answered here before from_json
  // asks for one.
  if (doc->is_null()) return {};
  return doc->get<TurnBaseSaveData>();
}

void to_json(nlohmann::json& j, const TurnBaseSaveData& d) {
  j = nlohmann::json::object();
  JsonField::Write(j, "unlockedLevels", d.unlockedLevels);
  JsonField::Write(j, "failedLevels", d.failedLevels);
  JsonField::Write(j, "completedLevels", d.completedLevels);
  JsonField::Write(j, "unlockAllLevel", d.unlockAllLevel);
}

void from_json(const nlohmann::json& j, TurnBaseSaveData& d) {
  JsonField::RequireObject(j, "TurnBaseSaveData");
  // A list written as null by an older save reads as empty.
  auto list = [&](const char* key, std::vector<int>& field) {
    auto it = j.find(key);
    // A missing key leaves the field alone, which means empty in the new record that get() fills.
    if (it != j.end()) field = it->is_null() ? std::vector<int>{} : it->get<std::vector<int>>();
  };
  list("unlockedLevels", d.unlockedLevels);
  list("failedLevels", d.failedLevels);
  list("completedLevels", d.completedLevels);
  JsonField::Read(j, "unlockAllLevel", d.unlockAllLevel);
}
