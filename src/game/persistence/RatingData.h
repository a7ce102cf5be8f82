#pragma once
// The rating prompt's memory in the profile: whether the player went to the store rating, the
// last "ask me later" and the version of the last low rating. Read by the rating rules.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

struct RatingData {
  bool rated = false;
  int64_t lastIgnoreRateTime = 0;  // Unix seconds, 0 if never
  std::optional<std::string> versionRate3Star;
};

void to_json(nlohmann::json& j, const RatingData& d);
void from_json(const nlohmann::json& j, RatingData& d);
