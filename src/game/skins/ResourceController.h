#pragma once
// The skin catalogue of the scene: the list of SkinData in display order, which is also the order
// of the special-skin progress route. The remote configuration may replace it as a whole.
#include <string>
#include <vector>

#include "framework/Singleton.h"
#include "skins/SkinData.h"

class ResourceController : public Singleton<ResourceController> {
 public:
  std::vector<SkinData> skinDatas;

  // The first entry with that name, or null.
  const SkinData* GetSkinData(const std::string& skinName) const;
  // Replaces the catalogue with the JSON array; malformed text throws and keeps the catalogue.
  void BindSkinShopData(const std::string& json);
};
