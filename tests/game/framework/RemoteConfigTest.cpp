/*
 * Checks the local remote config, where a provider answers from a settings object filled with
 * built-in defaults and finishes its fetch inside Init().
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "framework/BaseRemoteConfigProvider.h"
#include "framework/RemoteConfigSettings.h"

namespace {

class RemoteConfigTest : public testing_support::EngineTest {};

TEST_F(RemoteConfigTest, LocalProviderAnswersInAppDefaultsAndFinishesItsFetchAtOnce) {
  auto* rc = Make("Services")->AddComponent<Tessel::BaseRemoteConfigProvider>();
  EXPECT_FALSE(rc->GetParameter("rate_us_first_show"));  // no settings before Init
  int completed = 0;
  // Added before Init(), because the event is raised during that call and a later listener would
  // miss it.
  rc->FetchComplete.Add([&] { ++completed; });
  rc->Init();
  EXPECT_TRUE(rc->FetchCompleted());
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(rc->GetParameter("rate_us_first_show"), "3");
  EXPECT_EQ(rc->GetParameter("Level_reward_range"), "[16,24]");
  EXPECT_EQ(rc->GetParameter("turnBaseModeName"), "Challenges");
  // A known key may hold empty text, while an unknown or blank key gives no value at all. Callers
  // must keep the two apart.
  EXPECT_EQ(rc->GetParameter("level_adjustment"), "");
  EXPECT_FALSE(rc->GetParameter("no_such_key"));
  EXPECT_FALSE(rc->GetParameter("  "));
  // Nothing in the defaults points at an outside address.
  EXPECT_EQ(rc->GetParameter("ConfigPromoURL"), "");
}

// The defaults already hold "rate_us_first_show", so the 9 is refused and 3 stays; the other key
// is new and is stored.
TEST_F(RemoteConfigTest, AddingAnExistingDefaultKeepsTheOldValueAndLogs) {
  Tessel::RemoteConfigSettings settings;
  settings.AddParameter("BuildingModuleCofig", "{}");
  settings.AddParameter("rate_us_first_show", "9");
  EXPECT_EQ(settings.Parameters().at("rate_us_first_show"), "3");
  EXPECT_EQ(settings.Parameters().at("BuildingModuleCofig"), "{}");
  EXPECT_TRUE(
      engine::Log::Contains("RemoteConfigSettings: You are trying to add parameter with "
                            "\"rate_us_first_show\" key, but it already exists!",
                            engine::LogLevel::Error));
}

}  // namespace
