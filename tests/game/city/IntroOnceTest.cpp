/*
 * Plays wins on a hand-built win screen and checks when the city's introduction window opens. The
 * fixture wires the popup's parts and links it to an intro object with its own window. Each
 * simulated win then runs from Show through the next-level click to the point where the window is
 * inspected. Two things decide the result: the unlock state, taken from the config and
 * SaveController::highestLevel, and the stored IntroBuildingModule flag, which lasts from one win
 * to the next within a test.
 */
#include "city/BuildingModuleIntro.h"
#include "config/GameConfig.h"
#include "game/screens/ScreensFixture.h"
#include "persistence/SaveController.h"
#include "platform/storage/Prefs.h"
#include "screens/PopupWin.h"

namespace city_test {

// The win screen offers the city's introduction once, after a win that opens the city.
class IntroOnceTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    config = Make("Config")->AddComponent<GameConfig>();
    config->BuildingModuleUnlockLevel = 4;
    config->ServerBuildingModuleEnabled = "1";
    engine::GameObject* root = Make("Win");
    // The popup is built on an inactive object, so its panels, buttons and texts are in place
    // before Show uses them.
    root->SetActive(false);
    win = root->AddComponent<PopupWin>();
    for (auto* field : {&win->winPanel, &win->harderPanel, &win->rvMultiPanel, &win->oldMultiButton,
                        &win->rouletteMultiButton, &win->blockImg, &win->coinHolder, &win->coinPosition})
      *field = Make("Part", root->transform());
    engine::GameObject* multi = Make("Multi", root->transform());
    multi->AddComponent<engine::Button>();
    win->multiButton = multi;
    engine::GameObject* noThanks = Make("NoThanks", root->transform());
    noThanks->AddComponent<engine::Button>();
    win->noThankButton = noThanks;
    win->multiText = Make("MultiText", root->transform())->AddComponent<engine::Text>();
    win->rewardCoinText = Make("Reward", root->transform())->AddComponent<engine::Text>();
    win->coinText = Make("Coins", root->transform())->AddComponent<engine::Text>();
    engine::GameObject* prefab = Make("CoinPrefab", root->transform());
    prefab->SetActive(false);
    win->coinPrefab = prefab;
    win->coinTarget = Make("Target", root->transform());
    engine::GameObject* introRoot = Make("City Intro");
    window = Make("Window", introRoot->transform());
    window->SetActive(false);
    auto* intro = introRoot->AddComponent<Tessel::CityBuildingModule::BuildingModuleIntro>();
    intro->startWindow = window;
    win->buildingModuleIntro = intro;
  }
  // A won normal level, moved on from with the next-level button.
  void WinAndMoveOn() {
    // The window is closed first so that the check after this win sees only what this win did.
    // Without it, the window opened by the second win would still be open after the third.
    window->SetActive(false);
    win->Show([](bool) {});
    StepSeconds(1.2f);
    win->OnNextLevelBtnClick();
    StepSeconds(3.5f);
  }

  GameConfig* config = nullptr;
  PopupWin* win = nullptr;
  engine::GameObject* window = nullptr;
};

// With the unlock at 4, highest level 4 means 3 levels passed and no intro, while 5 means 4 passed
// and the intro opens. At 6 the city is still open, so only the stored flag can keep the window
// shut.
TEST_F(IntroOnceTest, ShownAtTheFirstWinThatOpensTheCityAndNeverAgain) {
  SaveController::highestLevel = 4;  // 3 levels passed: not yet
  WinAndMoveOn();
  EXPECT_FALSE(window->ActiveSelf());
  // A win before the unlock must leave the flag at 0, or the one showing would be used up before
  // the city opens.
  EXPECT_EQ(engine::Prefs::GetInt("IntroBuildingModule", 0), 0);

  SaveController::highestLevel = 5;
  WinAndMoveOn();
  EXPECT_TRUE(window->ActiveSelf());
  EXPECT_EQ(engine::Prefs::GetInt("IntroBuildingModule", 0), 1);

  SaveController::highestLevel = 6;
  WinAndMoveOn();
  EXPECT_FALSE(window->ActiveSelf());
}

// Level 9 is well past the unlock, so only the switch holds the intro back. The flag stays 0,
// which means the single showing has not been spent.
TEST_F(IntroOnceTest, NeverShownWhileTheFeatureIsOff) {
  config->ServerBuildingModuleEnabled = "0";
  SaveController::highestLevel = 9;
  WinAndMoveOn();
  EXPECT_FALSE(window->ActiveSelf());
  EXPECT_EQ(engine::Prefs::GetInt("IntroBuildingModule", 0), 0);
}

}  // namespace city_test
