#include "session/RatingController.h"

#include "config/GameConfig.h"
#include "persistence/SaveController.h"
#include "session/LevelController.h"

bool RatingController::WillSoonShowRatingDialog() {
  GameConfig* config = GameConfig::Instance();
  if (!config) return false;
  LevelController* levels = LevelController::Instance();
  const int level = levels ? levels->CurrentLevel() : SaveController::highestLevel;
  for (int ahead = 1; ahead <= 3; ++ahead)
    if (level + ahead == config->rate_us_first_show) return true;
  return false;
}
