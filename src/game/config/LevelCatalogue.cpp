/*
 * Counts a mode's level scenes by testing the bare file name of each build entry for marker words,
 * and forms scene names from a mode and a number. The two directions must agree: a name from
 * SceneName has to pass IsLevelSceneOf for the same mode, or the count and the names drift apart.
 */
#include "config/LevelCatalogue.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"

namespace {

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The build entry as a file name without folder or extension.
std::string SceneFileName(const std::string& entry) {
  // "Scenes/Level 3.json" becomes "Level 3"; an entry without a slash is taken from its start.
  std::string name =
      entry.substr(entry.find_last_of('/') == std::string::npos ? 0 : entry.find_last_of('/') + 1);
  if (name.size() > 5 && name.ends_with(".json")) name.resize(name.size() - 5);
  return name;
}

}  // namespace

bool LevelCatalogue::IsLevelSceneOf(const std::string& name, GameMode mode) {
  if (!Contains(name, "Level")) return false;
  switch (mode) {
    case GameMode::Normal:
      // Names of the other modes contain "Level" too, so normal levels are found by exclusion:
      // "Level 4" counts here, "Level Time 4" does not.
      return !Contains(name, "Time") && !Contains(name, "Turn Base") && !Contains(name, "Time Base");
    case GameMode::TimeChase:
      return Contains(name, "Time");
    case GameMode::TurnBase:
      return Contains(name, "Turn Base");
    case GameMode::TimeBase:
      return Contains(name, "Time Base");
    default:
      return false;
  }
}

int LevelCatalogue::BuildListCount(GameMode mode) {
  engine::Engine* engine = engine::Engine::TryCurrent();
  // Without a running engine there is no build list to count, so the result is 0.
  if (!engine) return 0;
  const std::vector<std::string>& build = engine->Scenes().BuildList();
  return static_cast<int>(std::count_if(build.begin(), build.end(), [&](const std::string& entry) {
    return IsLevelSceneOf(SceneFileName(entry), mode);
  }));
}

std::string LevelCatalogue::SceneName(GameMode mode, int n) {
  switch (mode) {
    case GameMode::Normal:
      return "Level " + std::to_string(n);
    case GameMode::TimeChase:
      return "Level Time " + std::to_string(n);
    case GameMode::TurnBase:
      return "Level Turn Base " + std::to_string(n);
    default:
      return {};
  }
}
