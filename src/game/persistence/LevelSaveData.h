#pragma once
// Normal-mode progress kept in the profile file: the fallbacks of the preference keys and the
// content bookkeeping of the level catalogue. Member of SaveData as "levelSaveData".
#include <nlohmann/json_fwd.hpp>

struct LevelSaveData {
  int highestLevel = 0;  // fallback for "HIGHEST_LEVEL_V2"
  int highestMap = 0;    // fallback for "HIGHEST_MAP"
  int lastTotalMap = 0;  // normal-mode level count at the last session start
  int lastLoopMap = 0;   // content index of the current normal level
};

void to_json(nlohmann::json& j, const LevelSaveData& d);
void from_json(const nlohmann::json& j, LevelSaveData& d);
