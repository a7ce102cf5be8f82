/*
 * Stores the player's switches as JSON and suspends the two sound switches during a mute.
 * BeginMute() and EndMute() are a pair joined by isMuted; since the flag and the remembered values
 * are stored as well, a profile written during a mute can still give the player's choice back
 * after loading.
 */
#include "persistence/SettingData.h"

#include "persistence/JsonField.h"

void to_json(nlohmann::json& j, const SettingData& d) {
  j = nlohmann::json::object();
  JsonField::Write(j, "isBgmOn", d.isBgmOn);
  JsonField::Write(j, "isSfxOn", d.isSfxOn);
  JsonField::Write(j, "isVibrateOn", d.isVibrateOn);
  JsonField::Write(j, "isMuted", d.isMuted);
  JsonField::Write(j, "isBgmOnBeforeMute", d.isBgmOnBeforeMute);
  JsonField::Write(j, "isSfxOnBeforeMute", d.isSfxOnBeforeMute);
}

void from_json(const nlohmann::json& j, SettingData& d) {
  JsonField::RequireObject(j, "settingData");
  JsonField::Read(j, "isBgmOn", d.isBgmOn);
  JsonField::Read(j, "isSfxOn", d.isSfxOn);
  JsonField::Read(j, "isVibrateOn", d.isVibrateOn);
  JsonField::Read(j, "isMuted", d.isMuted);
  JsonField::Read(j, "isBgmOnBeforeMute", d.isBgmOnBeforeMute);
  JsonField::Read(j, "isSfxOnBeforeMute", d.isSfxOnBeforeMute);
}

void SettingData::BeginMute() {
  // With music on and effects off, the first call remembers true and false. Without this test a
  // second call would overwrite them with the silenced false and false.
  if (!isMuted) {
    isBgmOnBeforeMute = isBgmOn;
    isSfxOnBeforeMute = isSfxOn;
    isMuted = true;
  }
  isBgmOn = isSfxOn = false;
}

bool SettingData::EndMute() {
  if (!isMuted) return false;
  isBgmOn = isBgmOnBeforeMute;
  isSfxOn = isSfxOnBeforeMute;
  isMuted = false;
  return true;
}
