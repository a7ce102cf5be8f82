#pragma once
// Skin ownership and the worn skin, over the saved profile. Called by the shop, the previews,
// the win screen and the profile migration (which gives every new profile the default skin).
// The catalogue-wide operations come with the skin catalogue feature.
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
  // Every skin of the catalogue, each announced as unlocked.
  static void UnlockAllSkin();
  static std::string GetLastSkin();
  // Wears the skin and announces "ON_CHANGE_SKIN".
  static void SetLastSkin(const std::string& name);
};
