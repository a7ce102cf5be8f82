#include "persistence/SettingData.h"

#include "persistence/JsonField.h"

void to_json(nlohmann::json& j, const SettingData& d) {
  j = nlohmann::json::object();
  JsonField::Write(j, "isBgmOn", d.isBgmOn);
  JsonField::Write(j, "isSfxOn", d.isSfxOn);
  JsonField::Write(j, "isVibrateOn", d.isVibrateOn);
}

void from_json(const nlohmann::json& j, SettingData& d) {
  JsonField::RequireObject(j, "settingData");
  JsonField::Read(j, "isBgmOn", d.isBgmOn);
  JsonField::Read(j, "isSfxOn", d.isSfxOn);
  JsonField::Read(j, "isVibrateOn", d.isVibrateOn);
}
