// ResourceController::BindSkinShopData on an arbitrary remote catalogue: it never throws; a refused
// text leaves the catalogue as it was, and an accepted one names every skin and binds back from
// its own export to the same catalogue.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "skins/ResourceController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool kQuiet = (engine::Log::SetConsole(false), true);
  (void)kQuiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  ResourceController catalogue;
  catalogue.skinDatas = {{"Basic", UnlockType::NONE, 0}};
  const std::string before = nlohmann::json(catalogue.skinDatas).dump();
  if (!catalogue.BindSkinShopData(text)) {
    if (nlohmann::json(catalogue.skinDatas).dump() != before) std::abort();
    return 0;
  }
  for (const SkinData& skin : catalogue.skinDatas)
    if (skin.skinName.empty()) std::abort();
  const std::string exported = nlohmann::json(catalogue.skinDatas).dump();
  ResourceController again;
  if (!again.BindSkinShopData(exported) || nlohmann::json(again.skinDatas).dump() != exported) std::abort();
  return 0;
}
