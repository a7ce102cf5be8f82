#pragma once
// Rules of the timed chase: the normal level from which the mode opens and the reward per chase
// level (a list continued by a step). Read from the editor value or the remote "timeChaseConfig"
// JSON object by field name; GameConfig holds the live record.
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct TimeChaseConfig {
  bool enableRV_Multi = false;
  int levelUnlockTimeChaseMode = 0;
  std::vector<int> reward;  // coins for winning chase level k
  int repeatReward = 0;
};

// A field left out of the text keeps its default; a field of the wrong type throws.
void from_json(const nlohmann::json& j, TimeChaseConfig& config);
void to_json(nlohmann::json& j, const TimeChaseConfig& config);
