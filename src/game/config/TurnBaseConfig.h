#pragma once
// Rules of the turn-limited mode: which normal level unlocks each challenge, its coin price and
// its reward, each a list continued linearly by a step. Read from the editor value or from the
// remote "turnBaseConfig" JSON object by field name; GameConfig holds the live record.
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct TurnBaseConfig {
  bool enableRV_Multi = false;
  std::vector<int> orderUnlock;  // normal-mode level from which challenge k is available
  int repeatLevel = 0;
  std::vector<int> priceUnlock;  // coins to unlock challenge k
  int repeatPrice = 0;
  std::vector<int> reward;  // coins for winning challenge k
  int repeatReward = 0;
};

// A field left out of the text keeps its default (lists stay empty); a field of the wrong type
// throws nlohmann::json::exception.
void from_json(const nlohmann::json& j, TurnBaseConfig& config);
void to_json(nlohmann::json& j, const TurnBaseConfig& config);
