/*
 * Converts the normal-mode progress record to and from a JSON object, one member per key. Both
 * functions have to list the same keys, since a key changed on one side leaves its number behind
 * on the next load.
 */
#include "persistence/LevelSaveData.h"

#include "persistence/JsonField.h"

void to_json(nlohmann::json& j, const LevelSaveData& d) {
  j = nlohmann::json::object();
  JsonField::Write(j, "highestLevel", d.highestLevel);
  JsonField::Write(j, "highestMap", d.highestMap);
  JsonField::Write(j, "lastTotalMap", d.lastTotalMap);
  JsonField::Write(j, "lastLoopMap", d.lastLoopMap);
}

void from_json(const nlohmann::json& j, LevelSaveData& d) {
  JsonField::RequireObject(j, "levelSaveData");
  JsonField::Read(j, "highestLevel", d.highestLevel);
  JsonField::Read(j, "highestMap", d.highestMap);
  JsonField::Read(j, "lastTotalMap", d.lastTotalMap);
  JsonField::Read(j, "lastLoopMap", d.lastLoopMap);
}
