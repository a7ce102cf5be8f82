#pragma once
// The skin catalogue: the list of SkinData in display order, which is also the order of the
// special-skin progress route, and the names of the character's two rigs. It lives on the
// start-up object and outlives scene changes, so a catalogue replaced by the remote
// configuration stays replaced. The maintenance operations are for whoever edits the catalogue.
#include <string>
#include <vector>

#include "framework/Singleton.h"
#include "skins/SkinData.h"

class ResourceController : public Singleton<ResourceController> {
 public:
  static constexpr int FIRST_COIN_PRICE = 300;
  static constexpr int COIN_PRICE_STEP = 40;

  std::string defaultSkinData = "Character";  // content/rigs/<name>.json, normal art
  std::string noelSkinData;                   // the same rig with Christmas art
  std::vector<SkinData> skinDatas;

  // The first entry with that name, or null.
  const SkinData* GetSkinData(const std::string& skinName) const;
  // Replaces the catalogue with the JSON array of {skinName, unlockType, num}. Text that is not
  // such an array (or names no skin) is logged as an error and the catalogue stays as it was,
  // so a bad remote value cannot stop the configuration read that hands it over; false then.
  bool BindSkinShopData(const std::string& json);

  // Video skins cost one video; coin skins, in catalogue order, 300, 340, 380, ...
  void SetPrice();
  // The catalogue as the text "skinShopData" expects, also written to the error log.
  std::string ToShopDataJson() const;
  // The JSON array of skin names, also written to the error log.
  std::string GenJsonSkinOrder() const;
};
