#pragma once
// One entry of a remote level-order adjustment: "swap" pairs ("2-5,7-9") and "remove" positions
// ("1,3"), all 1-based positions of a mode's level index list. Applied by GameConfig.
#include <string>

#include <nlohmann/json_fwd.hpp>

struct LevelAdjustmentData {
  std::string swap;
  std::string remove;
};

// Missing or null members read as empty texts; any other non-text value throws.
void from_json(const nlohmann::json& j, LevelAdjustmentData& data);
