/*
 * Converts one catalogue entry to and from JSON, through functions nlohmann::json finds by
 * argument type.
 */
#include "skins/SkinData.h"

#include <nlohmann/json.hpp>

void from_json(const nlohmann::json& j, SkinData& data) {
  // Reset first, so a missing or null key gives the default and not an older value.
  data = SkinData{};
  if (auto it = j.find("skinName"); it != j.end() && !it->is_null()) it->get_to(data.skinName);
  if (auto it = j.find("unlockType"); it != j.end() && !it->is_null())
    data.unlockType = static_cast<UnlockType>(it->get<int>());
  if (auto it = j.find("num"); it != j.end() && !it->is_null()) it->get_to(data.num);
}

void to_json(nlohmann::json& j, const SkinData& data) {
  j = nlohmann::json{
      {"skinName", data.skinName}, {"unlockType", static_cast<int>(data.unlockType)}, {"num", data.num}};
}
