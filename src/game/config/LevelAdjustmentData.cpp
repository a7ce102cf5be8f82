/*
 * Turns one JSON object into a swap and remove pair. The record is cleared first, so a reused one
 * keeps no earlier texts.
 */
#include "config/LevelAdjustmentData.h"

#include <nlohmann/json.hpp>

void from_json(const nlohmann::json& j, LevelAdjustmentData& data) {
  if (!j.is_object())
    throw nlohmann::json::type_error::create(302, "LevelAdjustmentData must be a JSON object", &j);
  data = LevelAdjustmentData{};
  if (auto it = j.find("swap"); it != j.end() && !it->is_null()) it->get_to(data.swap);
  if (auto it = j.find("remove"); it != j.end() && !it->is_null()) it->get_to(data.remove);
}
