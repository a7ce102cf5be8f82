/*
 * Checks the rules that decide where the tree feature appears, how fast the tree grows, which
 * title it gets and when a boost is offered, and then the bar that counts wins. The rules read
 * remote settings, the highest level and stored flags, so the tests set those inputs and compare
 * the answers row by row. Remote settings are cached, which is why a changed value needs a Reload
 * before it is seen.
 */
#include "ImpactFixture.h"
#include "impact/TreeRules.h"

namespace impact_test {

// Where the feature shows itself, at the edges of the unlock level and of each stored flag.
TEST_F(ImpactTest, GatesFollowTheSwitchTheUnlockLevelAndTheStoredFlags) {
  // The first group of fields is the input, with h as the highest level reached; the last line
  // holds the expected answer of each rule, in the order in which the loop asks them.
  struct Case {
    const char* name;
    const char* activated;
    int h;
    bool firstIntro, barIntro, complete;
    bool button, ribbon, badge, menuIntro, gameIntro, bars, winWaits;
  };
  // The unlock level is 5: level 4 gets the button with its ribbon, level 5 the badge and the menu
  // introduction, and level 6 also the introduction in the game. The bars need both introductions
  // seen and no tree planted. The badge goes by level and flags, so the first row expects it even
  // with the switch off.
  const Case cases[] = {
      {"switched off", "0", 9, false, true, false, false, false, true, false, false, false, false},
      {"below unlock", "1", 4, false, false, false, true, true, false, false, false, false, false},
      {"at unlock", "1", 5, false, false, false, true, false, true, true, false, false, false},
      {"past unlock", "1", 6, false, false, false, true, false, true, true, true, false, false},
      {"introduced", "1", 6, true, false, false, true, false, false, false, false, false, false},
      {"counting", "1", 6, true, true, false, true, false, false, false, false, true, true},
      {"planted", "1", 6, true, true, true, true, false, true, false, false, false, false},
      {"switch not a number", "x", 6, true, true, false, false, false, false, false, false, false, false},
  };
  Services();
  auto* remote = static_cast<level_test::FakeRemoteConfig*>(Tessel::ServiceProvider::RemoteConfig());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    remote->values["de_feature_activated_ab_test"] = c.activated;
    DotsConstants::Remote::Reload();
    SaveController::highestLevel = c.h;
    engine::Prefs::SetInt(DotsConstants::DotsFirstIntro, c.firstIntro);
    engine::Prefs::SetInt(DotsConstants::DotsFirstProgressBarIntro, c.barIntro);
    engine::Prefs::SetInt(DotsConstants::DotsFeatureCompleted, c.complete);
    // Reset for each row, because BadgeShown reports through it whether the tree is already
    // planted.
    bool info = false;
    EXPECT_EQ(TreeRules::TreeButtonVisible(), c.button);
    EXPECT_EQ(TreeRules::RibbonShown(), c.ribbon);
    EXPECT_EQ(TreeRules::BadgeShown(&info), c.badge);
    EXPECT_EQ(info, c.complete);
    EXPECT_EQ(TreeRules::MainMenuIntroDue(), c.menuIntro);
    EXPECT_EQ(TreeRules::InGameIntroDue(), c.gameIntro);
    EXPECT_EQ(TreeRules::BarsEnabled(), c.bars);
    EXPECT_EQ(TreeRules::WinWaitsForBar(), c.winWaits);
  }
  // The last row's "x" is logged as an error and treated as switched off.
  EXPECT_TRUE(engine::Log::Contains("\"de_feature_activated_ab_test\" is not a decimal integer",
                                    engine::LogLevel::Error));
}

TEST_F(ImpactTest, GrowthPerFullBarComesFromLevelsToTree) {
  Services();
  auto* remote = static_cast<level_test::FakeRemoteConfig*>(Tessel::ServiceProvider::RemoteConfig());
  // The expected values fit a whole percent per level, rounded down, times the five wins of a bar:
  // 100 / 30 gives 3, then 15, and 100 / 7 gives 14, then 70. Above 100 levels the division gives
  // 0, a setting of 0 also yields 0, and text that is no number yields 10, the same as 50.
  for (auto [levels, growth] :
       {std::pair{"50", 10}, {"30", 15}, {"7", 70}, {"0", 0}, {"101", 0}, {"ten", 10}}) {
    remote->values["de_levels_to_tree"] = levels;
    DotsConstants::Remote::Reload();
    EXPECT_EQ(DotsConstants::Remote::GetIncreasePercentage(), growth) << levels;
  }
  // Read once per process: a later remote value waits for the next start.
  remote->values["de_levels_to_tree"] = "25";
  EXPECT_EQ(DotsConstants::Remote::GetIncreasePercentage(), 10);
}

TEST_F(ImpactTest, TitleFollowsThePercentBeforeTheGrowth) {
  Services();
  const std::string t10 = "Your tree is growing!", t30 = "Keep playing you\u2019re making an impact!",
                    t50 = "Amazing! you are almost an earth\u2019s hero",
                    t70 = "Almost there! to become an earth\u2019s hero", t100 = "You did it!";
  struct Case {
    int c, growth;
    std::string title;
  };
  // The bands start at 30, 50 and 70 and go by the percent before the growth. The final title
  // depends on the sum: 89 + 10 stays at 99 and keeps the fourth title, while 90 + 10 reaches 100.
  for (const Case& k : {Case{0, 10, t10}, Case{29, 10, t10}, Case{30, 10, t30}, Case{49, 10, t30},
                        Case{50, 10, t50}, Case{69, 10, t50}, Case{70, 10, t70}, Case{89, 10, t70},
                        Case{90, 10, t100}, Case{98, 0, t70}, Case{105, 0, t100}}) {
    std::optional<TreeTitle> title = TreeRules::TitleFor(k.c, k.growth);
    ASSERT_TRUE(title) << k.c;
    EXPECT_EQ(title->title, k.title) << k.c;
    EXPECT_EQ(title->showSubtitle, k.title == t100) << k.c;
  }
  EXPECT_FALSE(TreeRules::TitleFor(99, 0)) << "exactly 99 keeps the title it had";
  EXPECT_EQ(TreeRules::TitleFor(95, 10)->subtitle, " You're one click away from becoming earth\u2019s hero");
}

TEST_F(ImpactTest, BoostIsOfferedWhenTheCountdownRunsOutAndNotTwice) {
  struct Case {
    const char* name;
    int countdown, c;
    bool taken;
    bool offer;
    int stored;
  };
  // A countdown of 6 drops to 5 without an offer, and 1 drops to 0, offers and restarts at 6. The
  // last two rows refuse for other reasons and return -1 in place of a count.
  for (const Case& k :
       {Case{"first eligible panel", 0, 40, false, true, 6},
        Case{"countdown running", 6, 40, false, false, 5}, Case{"countdown reaches 0", 1, 40, false, true, 6},
        Case{"boost would fill the tree", 0, 90, false, false, -1},
        Case{"already taken", 0, 40, true, false, -1}}) {
    BoostDecision d = TreeRules::DecideBoost(k.countdown, k.c, 10, 6, k.taken);
    EXPECT_EQ(d.offer, k.offer) << k.name;
    EXPECT_EQ(d.countdown, k.stored) << k.name;
  }
}

TEST_F(ImpactTest, FiveWinsFillOneBarAndTheLastPopsTheFifthCheckmark) {
  Counting();
  TreeProgressBar* bar = MakeBar();
  Step(1);
  // The stored value starts at -25 and each win adds 25, so the first win stores 0 and completes
  // the first checkmark with an empty fill, and the fifth stores 100.
  const int expected[] = {0, 25, 50, 75, 100};
  for (int win = 0; win < 5; ++win) {
    bar->Upgrade();
    EXPECT_EQ(Stored(DotsConstants::DotsProgressCheckMark, -25), expected[win]);
    Run(1.f);
    if (win == 3) {
      // 50 -> 75: the first three are complete while the fill runs; the fourth waits for the end.
      EXPECT_EQ(bar->checkmarks[2].Get()->State(), CheckMarkSate::Complete);
      EXPECT_EQ(bar->checkmarks[3].Get()->State(), CheckMarkSate::Empty);
    }
    Run(1.2f);
    EXPECT_NEAR(bar->filled.Get()->GetFill(), expected[win] / 100.f, 1e-4);
    EXPECT_EQ(bar->checkmarks[win].Get()->State(), CheckMarkSate::Complete);
  }
  // The pop of the fifth is under way at the end of the last fill.
  EXPECT_GT(bar->checkmarks[4].Get()->transform()->LocalScale().x, 1.f);
}

TEST_F(ImpactTest, WinsBeforeTheBarsIntroductionDoNotCount) {
  Counting();
  engine::Prefs::SetInt(DotsConstants::DotsFirstProgressBarIntro, 0);
  TreeProgressBar* bar = MakeBar();
  bar->Upgrade();
  // -25 is also the default passed to Stored, so this holds whether the key was never written or
  // still has its starting value.
  EXPECT_EQ(Stored(DotsConstants::DotsProgressCheckMark, -25), -25);
  EXPECT_FALSE(bar->gameObject()->ActiveSelf());
}

}  // namespace impact_test
