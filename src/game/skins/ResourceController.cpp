#include "skins/ResourceController.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/storage/JsonText.h"

namespace {
const bool kRegistered = engine::ComponentType<ResourceController>("ResourceController")
                             .Field("dontDestroyOnLoad", &ResourceController::dontDestroyOnLoad)
                             .Field("skinDatas", &ResourceController::skinDatas)
                             .Register();
}  // namespace

const SkinData* ResourceController::GetSkinData(const std::string& skinName) const {
  for (const SkinData& s : skinDatas)
    if (s.skinName == skinName) return &s;
  return nullptr;
}

void ResourceController::BindSkinShopData(const std::string& json) {
  std::string error;
  auto parsed = engine::JsonText::Parse(json, &error);
  if (!parsed) throw std::invalid_argument("skinShopData: " + error);
  if (!parsed->is_array()) throw std::invalid_argument("skinShopData: expected a JSON array of skins");
  skinDatas = parsed->get<std::vector<SkinData>>();
}
