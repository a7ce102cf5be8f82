/*
 * Holds the skin catalogue, replaces it from JSON, assigns prices by position and writes it out
 * again as text. The order of the catalogue matters, because both the coin prices and the exported
 * name list follow it.
 */
#include "skins/ResourceController.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"

namespace {
const bool kRegistered = engine::ComponentType<ResourceController>("ResourceController")
                             .Field("dontDestroyOnLoad", &ResourceController::dontDestroyOnLoad)
                             .Field("defaultSkinData", &ResourceController::defaultSkinData)
                             .Field("noelSkinData", &ResourceController::noelSkinData)
                             .Field("skinDatas", &ResourceController::skinDatas)
                             .Register();
}  // namespace

// The pointer leads into skinDatas, so it must not be kept across a successful BindSkinShopData.
// The first match wins, and an unknown name gives null.
const SkinData* ResourceController::GetSkinData(const std::string& skinName) const {
  for (const SkinData& s : skinDatas)
    if (s.skinName == skinName) return &s;
  return nullptr;
}

bool ResourceController::BindSkinShopData(const std::string& json) {
  try {
    auto parsed = engine::JsonReader::Parse(json, "skinShopData");
    if (!parsed) throw std::invalid_argument(parsed.error.Text());
    if (!parsed->is_array()) throw std::invalid_argument("expected a JSON array of skins");
    // Filled on the side and moved in at the end, so one bad entry among many leaves the old
    // catalogue whole. An empty array passes and empties the catalogue.
    std::vector<SkinData> skins;
    for (const nlohmann::json& entry : *parsed) {
      if (!entry.is_object()) throw std::invalid_argument("a skin must be an object, got " + entry.dump());
      SkinData skin = entry.get<SkinData>();
      if (skin.skinName.empty()) throw std::invalid_argument("a skin without skinName: " + entry.dump());
      skins.push_back(std::move(skin));
    }
    skinDatas = std::move(skins);
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error("ResourceController: skinShopData refused, the built-in catalogue stays: {}",
                       e.what());
    return false;
  }
}

// Only coin skins advance the price: for coin, video, coin the values are FIRST_COIN_PRICE, 1 and
// FIRST_COIN_PRICE + COIN_PRICE_STEP. Skins of other types keep their number.
void ResourceController::SetPrice() {
  int price = FIRST_COIN_PRICE;
  for (SkinData& skin : skinDatas) {
    if (skin.unlockType == UnlockType::ADS) {
      skin.num = 1;
    } else if (skin.unlockType == UnlockType::COIN) {
      skin.num = price;
      price += COIN_PRICE_STEP;
    }
  }
}

std::string ResourceController::ToShopDataJson() const {
  const std::string text = nlohmann::json(skinDatas).dump();
  engine::Log::Error("{}", text);
  return text;
}

// Gives just the names in catalogue order, such as ["a","b"], and logs the same text.
std::string ResourceController::GenJsonSkinOrder() const {
  nlohmann::json names = nlohmann::json::array();
  for (const SkinData& skin : skinDatas) names.push_back(skin.skinName);
  const std::string text = names.dump();
  engine::Log::Error("{}", text);
  return text;
}
