#pragma once
// The player's sound, music and vibration switches in the profile; all on in a new record.
// Read by the sound controller and the settings screen.
#include <nlohmann/json_fwd.hpp>

struct SettingData {
  bool isBgmOn = true;
  bool isSfxOn = true;
  bool isVibrateOn = true;
};

void to_json(nlohmann::json& j, const SettingData& d);
void from_json(const nlohmann::json& j, SettingData& d);
