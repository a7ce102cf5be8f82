#pragma once
// The play modes of a level session. The current one is LevelController::gameMode; analytics
// events carry the member name (GameModeName) as their game-mode parameter.
#include <string>

enum class GameMode : int {
  None = -1,
  Normal = 0,
  TimeChase = 1,
  TurnBase = 2,
  TimeBase = 3,  // counted by the level catalogue, never entered
};

// The member name, e.g. "TimeChase"; an unknown value gives its number as text.
inline std::string GameModeName(GameMode mode) {
  switch (mode) {
    case GameMode::None:
      return "None";
    case GameMode::Normal:
      return "Normal";
    case GameMode::TimeChase:
      return "TimeChase";
    case GameMode::TurnBase:
      return "TurnBase";
    case GameMode::TimeBase:
      return "TimeBase";
  }
  return std::to_string(static_cast<int>(mode));
}
