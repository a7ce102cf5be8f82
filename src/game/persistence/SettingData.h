#pragma once
// The player's sound, music and vibration switches in the profile; all on in a new record.
// Read by the sound controller and the settings screen.
#include <nlohmann/json_fwd.hpp>

struct SettingData {
  bool isBgmOn = true;
  bool isSfxOn = true;
  bool isVibrateOn = true;
  // While the city silences the game: the player's own switches, given back when it ends.
  bool isMuted = false;
  bool isBgmOnBeforeMute = true;
  bool isSfxOnBeforeMute = true;

  // Switches off, keeping the player's choice (a second call keeps the first choice).
  void BeginMute();
  // The player's choice back; false when nothing was muted.
  bool EndMute();
};

void to_json(nlohmann::json& j, const SettingData& d);
void from_json(const nlohmann::json& j, SettingData& d);
