#include "skins/SkinHelper.h"

#include <algorithm>

#include "framework/EventSystemServiceStatic.h"
#include "persistence/SaveController.h"

bool SkinHelper::HasUnlockSkin(const std::string& name) {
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
