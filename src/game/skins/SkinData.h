#pragma once
// One entry of the skin catalogue: the skin's name on the character rig (also the id stored in
// the profile), how it is unlocked and its price or video count. Element of "skinShopData".
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "skins/UnlockType.h"

struct SkinData {
  std::string skinName;
  UnlockType unlockType = UnlockType::NONE;
  int num = 0;

  const std::string& GetSkinName() const { return skinName; }
};

// Reads skinName, unlockType (its number) and num; a wrong type throws nlohmann::json::exception.
void from_json(const nlohmann::json& j, SkinData& data);
void to_json(nlohmann::json& j, const SkinData& data);
