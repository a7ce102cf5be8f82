#pragma once
// The state of one challenge (turn-limited) level as the level selection shows it; computed from
// the saved challenge record by TurnBaseSaveData::GetLevelTurnBaseStatus.
enum class LevelStatus : int {
  None = -1,
  Locked = 0,
  Available = 1,
  Unlocked = 2,
  Failed = 3,
  Completed = 4,
};
