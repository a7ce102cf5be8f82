#pragma once
// Skin ownership and the worn skin, over the saved profile. Called by the shop, the previews,
// the win screen and the profile migration (which gives every new profile the default skin).
#include <string>

#include "persistence/SaveController.h"

class SkinHelper {
 public:
  // The skin every new profile owns and wears.
  static constexpr const char* defaultSkinName = SaveController::DEFAULT_SKIN;

  // The profile's unlocked-skin list contains the name.
  static bool HasUnlockSkin(const std::string& name);
  // Adds the name through SaveController::UnlockSkin; announces "ON_UNLOCK_SKIN" when asked to.
  static void Unlock(const std::string& name, bool dispatchChange = true);
  // The worn skin (empty when the profile has none).
  static std::string GetLastSkin();
  // Wears the skin and announces "ON_CHANGE_SKIN".
  static void SetLastSkin(const std::string& name);
  // The first catalogue skin, in list order, neither owned nor offered by progress yet; empty
  // when there is none (or no catalogue).
  static std::string GetNextProgressUnlockSkin();
  // The skin leaves the progress route for good.
  static void AddShowedProgressSkin(const std::string& name);
  // Every catalogue skin, each with its unlock event.
  static void UnlockAllSkin();
};
