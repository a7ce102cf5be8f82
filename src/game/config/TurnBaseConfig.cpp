/*
 * Converts the turn-limited mode's record to and from a JSON object, with the same key texts in
 * both directions. A new field needs a line in each function, or it is lost on reading or writing.
 */
#include "config/TurnBaseConfig.h"

#include <nlohmann/json.hpp>

namespace {
template <class T>
void ReadIfPresent(const nlohmann::json& j, const char* key, T& out) {
  // A null counts as absent and leaves the field alone; other values go through get_to, which
  // throws on a type mismatch.
  if (auto it = j.find(key); it != j.end() && !it->is_null()) it->get_to(out);
}
}  // namespace

void from_json(const nlohmann::json& j, TurnBaseConfig& config) {
  if (!j.is_object())
    throw nlohmann::json::type_error::create(302, "TurnBaseConfig must be a JSON object", &j);
  // The reset follows the object check, so text that is no object leaves the caller's record
  // unchanged, while a bad field leaves it partly filled.
  config = TurnBaseConfig{};
  ReadIfPresent(j, "enableRV_Multi", config.enableRV_Multi);
  ReadIfPresent(j, "orderUnlock", config.orderUnlock);
  ReadIfPresent(j, "repeatLevel", config.repeatLevel);
  ReadIfPresent(j, "priceUnlock", config.priceUnlock);
  ReadIfPresent(j, "repeatPrice", config.repeatPrice);
  ReadIfPresent(j, "reward", config.reward);
  ReadIfPresent(j, "repeatReward", config.repeatReward);
}

void to_json(nlohmann::json& j, const TurnBaseConfig& config) {
  j = nlohmann::json{{"enableRV_Multi", config.enableRV_Multi}, {"orderUnlock", config.orderUnlock},
                     {"repeatLevel", config.repeatLevel},       {"priceUnlock", config.priceUnlock},
                     {"repeatPrice", config.repeatPrice},       {"reward", config.reward},
                     {"repeatReward", config.repeatReward}};
}
