/*
 * Exercises the turn-based level record held by SaveController: its rules for completing, failing
 * and unlocking, its storage as JSON under one preference key, and the statuses GameConfig derives
 * from it. Tests change the live record and compare it with a second copy parsed from Prefs.
 */
#include <string>

#include "ProfileFixture.h"
#include "config/GameConfig.h"

using engine::Prefs;

namespace {

class TurnBaseSaveDataTest : public ProfileFixture {
 protected:
  // A reference to the static record itself, so changes made through it are the ones that get
  // stored.
  TurnBaseSaveData& Record() { return SaveController::turnBaseSaveData; }
  // Parses a separate copy from Prefs at each call, which shows what a later run would load.
  TurnBaseSaveData Stored() { return TurnBaseSaveData::FromJson(Prefs::GetString("TurnBaseSaveData")); }
};

TEST_F(TurnBaseSaveDataTest, ChangesFollowTheirRulesAndAreStoredAndFlushedAtOnce) {
  MakeController();
  Record().FailedLevel(3);
  Record().CompleteLevel(3);  // a failed level moves to completed
  Record().FailedLevel(3);    // a completed one cannot fail again
  Record().FailedLevel(4);
  Record().FailedLevel(4);
  Record().UnlockLevel(5);
  Record().UnlockLevel(5);
  Record().CompleteLevel(3);
  EXPECT_EQ(Record().completedLevels, (std::vector<int>{3}));
  EXPECT_EQ(Record().failedLevels, (std::vector<int>{4}));
  EXPECT_EQ(Record().unlockedLevels, (std::vector<int>{5}));
  EXPECT_FALSE(Prefs::IsDirty());
  TurnBaseSaveData stored = Stored();
  EXPECT_EQ(stored.completedLevels, Record().completedLevels);
  EXPECT_EQ(stored.failedLevels, Record().failedLevels);
  EXPECT_EQ(stored.unlockedLevels, Record().unlockedLevels);
  // Both sides are parsed first, so spacing and key order do not matter.
  EXPECT_EQ(nlohmann::json::parse(Prefs::GetString("TurnBaseSaveData")),
            nlohmann::json::parse(R"({"unlockedLevels":[5],"failedLevels":[4],"completedLevels":[3],
                                      "unlockAllLevel":false})"));
}

TEST_F(TurnBaseSaveDataTest, UnlockAllOpensEveryLevelAndAStatusNeedsTheConfiguration) {
  MakeController();
  EXPECT_FALSE(Record().IsLevelUnlocked(9));
  Record().unlockAllLevel = true;
  EXPECT_TRUE(Record().IsLevelUnlocked(9));
  // Without a configuration no challenge counts as available.
  EXPECT_EQ(GameConfig::TurnBaseLevelStatus(1), LevelStatus::Locked);
}

TEST_F(TurnBaseSaveDataTest, StatusesFollowTheCompletedFailedUnlockedOrder) {
  MakeController();
  Make("Config")->AddComponent<GameConfig>();
  ASSERT_TRUE(GameConfig::Instance());
  Record().unlockAllLevel = true;  // every level available whatever the configured order
  // With everything unlocked, levels 1 and 2 also qualify as Unlocked. Getting Completed and
  // Failed instead proves that those are decided first.
  Record().CompleteLevel(1);
  Record().FailedLevel(2);
  EXPECT_EQ(GameConfig::TurnBaseLevelStatus(1), LevelStatus::Completed);
  EXPECT_EQ(GameConfig::TurnBaseLevelStatus(2), LevelStatus::Failed);
  EXPECT_EQ(GameConfig::TurnBaseLevelStatus(3), LevelStatus::Unlocked);
}

TEST_F(TurnBaseSaveDataTest, ABrokenStoredRecordStartsEmptyAndIsReplacedByTheNextChange) {
  // The text breaks off after a valid 1, but nothing is salvaged from it: the whole record starts
  // empty.
  Prefs::SetString("TurnBaseSaveData", "{\"completedLevels\": [1,");
  MakeController();
  EXPECT_TRUE(Record().completedLevels.empty());
  EXPECT_TRUE(engine::Log::Contains("TurnBaseSaveData", engine::LogLevel::Error));
  Record().CompleteLevel(2);
  EXPECT_EQ(Stored().completedLevels, (std::vector<int>{2}));
}

}  // namespace
