/*
 * Turns a level count and a target into the sign's text; Initialize stores the target, so later
 * calls to UpdateText need only the new level.
 */
#include "city/NextIslandSign.h"

#include <fmt/format.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/TextMesh.h"

namespace Tessel::CityBuildingModule {
namespace {
const bool kRegistered = engine::ComponentType<NextIslandSign>("NextIslandSign")
                             .Field("_text", &NextIslandSign::_text)
                             .Field("_levelsAmountToNextIsland", &NextIslandSign::_levelsAmountToNextIsland)
                             .Register();
}

std::string NextIslandSign::Text(int level, int target) {
  // Reaching the target is enough: with a target of 30, level 29 reads "29/30" and level 30
  // already shows the notice.
  if (level >= target) return "COMING\n SOON!";
  return fmt::format("{0}/{1}\nLEVEL", level, target);
}

void NextIslandSign::Initialize(int levelsToUnlock, int mainGameLevel) {
  _levelsAmountToNextIsland = levelsToUnlock;
  UpdateText(mainGameLevel);
}

void NextIslandSign::UpdateText(int level) {
  if (engine::TextMesh* text = _text.Get()) text->SetText(Text(level, _levelsAmountToNextIsland));
}

}  // namespace Tessel::CityBuildingModule
