#include "skins/ResourceController.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/JsonReader.h"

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
  auto parsed = engine::JsonReader::Parse(json, "skinShopData");
  if (!parsed) throw std::invalid_argument(parsed.error.Text());
  if (!parsed->is_array()) throw std::invalid_argument("skinShopData: expected a JSON array of skins");
  skinDatas = parsed->get<std::vector<SkinData>>();
}
