#pragma once
// One challenge of the selection grid: its 1-based level and the status the box shows.
#include "framework/LevelStatus.h"

struct LevelBoxData {
  LevelStatus levelStatus = LevelStatus::None;
  int level = 0;
};
