/*
 * Converts the timed chase record to and from a JSON object. Both directions use the same key
 * texts, so a renamed key must change in both functions or a written record no longer reads back.
 */
#include "config/TimeChaseConfig.h"

#include <nlohmann/json.hpp>

namespace {
template <class T>
void ReadIfPresent(const nlohmann::json& j, const char* key, T& out) {
  if (auto it = j.find(key); it != j.end() && !it->is_null()) it->get_to(out);
}
}  // namespace

void from_json(const nlohmann::json& j, TimeChaseConfig& config) {
  if (!j.is_object())
    throw nlohmann::json::type_error::create(302, "TimeChaseConfig must be a JSON object", &j);
  // Without this reset, fields left out of the text would keep values from the record's previous
  // use.
  config = TimeChaseConfig{};
  ReadIfPresent(j, "enableRV_Multi", config.enableRV_Multi);
  ReadIfPresent(j, "levelUnlockTimeChaseMode", config.levelUnlockTimeChaseMode);
  ReadIfPresent(j, "reward", config.reward);
  ReadIfPresent(j, "repeatReward", config.repeatReward);
}

void to_json(nlohmann::json& j, const TimeChaseConfig& config) {
  j = nlohmann::json{{"enableRV_Multi", config.enableRV_Multi},
                     {"levelUnlockTimeChaseMode", config.levelUnlockTimeChaseMode},
                     {"reward", config.reward},
                     {"repeatReward", config.repeatReward}};
}
