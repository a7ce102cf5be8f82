// The level events of the catalogue as the session raises them: a level scene loading, a win, a
// skip and a restart.
#include <gtest/gtest.h>

#include "CatalogueLog.h"
#include "SessionFixture.h"

using level_test::SessionTest;
using nlohmann::json;
using testing_support::CatalogueEvents;

namespace {

// The payload shared by level_started and level_victory. The chase and challenge start events use
// a plain "level" key instead.
json Level(int level, const char* mode) { return {{"Level_id", level}, {"game_mode", mode}}; }

// The events logged since `from` events had been logged.
json Since(size_t from) {
  // The log is read afresh on each call; if nothing came after the mark, the result is an empty
  // array.
  json all = CatalogueEvents();
  json out = json::array();
  for (size_t i = from; i < all.size(); ++i) out.push_back(all[i]);
  return out;
}

struct StartCase {
  GameMode mode;
  json expected;
};

class LevelStartEventsTest : public SessionTest, public ::testing::WithParamInterface<StartCase> {};

}  // namespace

TEST_P(LevelStartEventsTest, LoadingALevelReportsItsStart) {
  // Campaign 3, chase 2 and challenge 1 differ on purpose, so each expected event shows which
  // counter it reports. The mode's own start event carries the campaign level, level_started the
  // level within the mode.
  SaveController::SetHighestLevel(3);
  SaveController::SetHighestGameModeLevel(GameMode::TimeChase, 2);
  BuildScreen(GetParam().mode);  // challenge 1 is selected
  EXPECT_EQ(CatalogueEvents(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LevelStartEventsTest,
    ::testing::Values(StartCase{GameMode::Normal, json::array({{"level_started", Level(3, "Normal")},
                                                               {"Reach_level_3", nullptr}})},
                      StartCase{GameMode::TimeChase, json::array({{"chase_level_started", {{"level", 3}}},
                                                                  {"level_started", Level(2, "TimeChase")}})},
                      StartCase{GameMode::TurnBase, json::array({{"challenge_level_started", {{"level", 3}}},
                                                                 {"level_started", Level(1, "TurnBase")}})}),
    [](const auto& info) { return std::string(GameModeName(info.param.mode)); });

TEST_F(SessionTest, WinSkipAndRestartReportTheLevelsTheyLeaveAndLoad) {
  SaveController::SetHighestLevel(3);
  BuildScreen();
  size_t mark = CatalogueEvents().size();

  game->Win(false);
  Step();
  // The win reports level 4 as reached before the victory on level 3, and the new scene then logs
  // its start. "reached_level_4" belongs to the win and "Reach_level_4" to the first start, so the
  // two are separate events.
  EXPECT_EQ(Since(mark), json::array({{"reached_level_4", nullptr},
                                      {"level_victory", Level(3, "Normal")},
                                      {"level_started", Level(4, "Normal")},
                                      {"Reach_level_4", nullptr}}));

  mark = CatalogueEvents().size();
  game->RestartLevel(false);
  Step();
  EXPECT_EQ(Since(mark), json::array({{"level_started", Level(4, "Normal")}}))
      << "a level is reached once, however often it is started";

  mark = CatalogueEvents().size();
  // A skip counts as a win in the log: the same four events, one level further.
  game->SkipLevel();
  Step();
  EXPECT_EQ(Since(mark), json::array({{"reached_level_5", nullptr},
                                      {"level_victory", Level(4, "Normal")},
                                      {"level_started", Level(5, "Normal")},
                                      {"Reach_level_5", nullptr}}));
  // The last level logged with Reach_level is part of the save, so it outlasts the scene reloads
  // above.
  EXPECT_EQ(SaveController::LoadedSaveData().lastLogReachLevel, 5);
}
