#pragma once
// The level scenes of the build, by mode: how many the build list holds and what each is called.
// Shared by the configuration (level order) and the level controller (loading).
#include <string>

#include "framework/GameMode.h"

class LevelCatalogue {
 public:
  // Level scenes of the mode in the build list, counted by their names.
  static int BuildListCount(GameMode mode);
  // Whether a scene name counts as a level of the mode.
  static bool IsLevelSceneOf(const std::string& sceneName, GameMode mode);
  // The scene name of content number n, or empty for a mode that loads nothing.
  static std::string SceneName(GameMode mode, int n);
};
