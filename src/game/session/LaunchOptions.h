#pragma once
// What the command line asked of this run, kept for the game code that cares: the level scene to
// start with and whether levels play themselves by their solutions. Set once by the application
// before the first scene loads; read by the start-up wiring and the tools, which also open a
// level on its own through LoadLevelAlone.
#include <string>

#include "framework/GameMode.h"

namespace engine {
class Scene;
}

class LaunchOptions {
 public:
  // Scene name of the level to start with ("Level 3"); empty for the usual start-up.
  static std::string level;
  // Scene asked for instead of the home screen ("Main Menu", "GUI"); empty for the usual start-up.
  static std::string scene;
  // Every level scene gets a SolutionPlayer when it loads.
  static bool autoplay;

  // Names a level scene of any mode ("Level 3", "Level Time 2", "Level Turn Base 5").
  static bool IsLevelScene(const std::string& sceneName);
  // The play mode of a level scene by its name: "Level Time n" the timed chase, "Level Turn Base n"
  // the challenges, any other level the campaign.
  static GameMode ModeOfLevelScene(const std::string& sceneName);
  static void Reset();
  // Plays a level scene without the gameplay screen: a "Session" scene with the main camera, the
  // configuration and the session controller the mechanisms read, then the level additively, in
  // the play mode its name says.
  // Returns the level scene, or null (logged) when it cannot be loaded. A configuration already
  // loaded by the start-up is kept.
  static engine::Scene* LoadLevelAlone(const std::string& sceneName);
  // In a level played alone: replaces the loaded level by the one `offset` further in the build
  // list (0: the same again; past the last level, the same again). False when none is loaded.
  static bool ReplaceLevelAlone(int offset);
};
