/*
 * Answers ownership questions from the loaded profile and announces changes through the event
 * system. The profile is always written before its event goes out, so listeners already read the
 * new state. The progress route combines the catalogue's order with two profile lists, the owned
 * skins and those already offered.
 */
#include "skins/SkinHelper.h"

#include <algorithm>

#include "framework/EventSystemServiceStatic.h"
#include "persistence/SaveController.h"
#include "skins/ResourceController.h"

bool SkinHelper::HasUnlockSkin(const std::string& name) {
  // A profile without the list owns nothing.
  const auto& skins = SaveController::LoadedSaveData().unlockedSkins;
  return skins && std::find(skins->begin(), skins->end(), name) != skins->end();
}

void SkinHelper::Unlock(const std::string& name, bool dispatchChange) {
  SaveController::UnlockSkin(name);
  if (dispatchChange) EventSystemServiceStatic::DispatchAll("ON_UNLOCK_SKIN");
}

std::string SkinHelper::GetLastSkin() { return SaveController::LoadedSaveData().currentSkin.value_or(""); }

void SkinHelper::SetLastSkin(const std::string& name) {
  SaveController::SetCurrentSkin(name);
  EventSystemServiceStatic::DispatchAll("ON_CHANGE_SKIN");
}

// With A, B, C, D listed, A owned and B already offered, the answer is C. It stays C until C is
// unlocked or passed to AddShowedProgressSkin.
std::string SkinHelper::GetNextProgressUnlockSkin() {
  ResourceController* catalogue = ResourceController::Instance();
  if (!catalogue) return "";
  const std::vector<std::string>& showed = SaveController::LoadedSaveData().GetShowedSkinProgress();
  for (const SkinData& skin : catalogue->skinDatas) {
    if (HasUnlockSkin(skin.skinName)) continue;
    if (std::find(showed.begin(), showed.end(), skin.skinName) != showed.end()) continue;
    return skin.skinName;
  }
  return "";
}

// Adding a name twice leaves a single entry.
void SkinHelper::AddShowedProgressSkin(const std::string& name) {
  std::vector<std::string>& showed = SaveController::LoadedSaveData().GetShowedSkinProgress();
  if (std::find(showed.begin(), showed.end(), name) == showed.end()) showed.push_back(name);
}

void SkinHelper::UnlockAllSkin() {
  ResourceController* catalogue = ResourceController::Instance();
  if (!catalogue) return;
  // Unlock listeners may rebuild screens that read the catalogue; walk a copy.
  const std::vector<SkinData> skins = catalogue->skinDatas;
  for (const SkinData& skin : skins) Unlock(skin.skinName);
}
