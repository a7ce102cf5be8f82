// The testers' panel of the home screen's corner template: quick presses of the hidden button
// open it, the level jump is clamped to the campaign and starts play, coins and challenge
// progress change, and the mediation debugger follows the remote switch.
#include <gtest/gtest.h>

#include "FakeRemoteConfig.h"
#include "TemplatesFixture.h"
#include "platform/sdk/ads/AdNetwork.h"
#include "platform/ui/InputField.h"
#include "screens/CheatController.h"
#include "screens/MainMenu.h"
#include "screens/PopupSettings.h"
#include "screens/SettingsButton.h"

namespace screens_test {
namespace {

class CheatControllerTest : public PopupTemplatesTest {
 protected:
  void SetUp() override {
    PopupTemplatesTest::SetUp();
    Make("Save")->AddComponent<SaveController>();
    config = Make("Config")->AddComponent<GameConfig>();
    config->test_level_option = 1;
    engine::GameObject* services = Make("Services");
    auto* provider = services->AddComponent<Tessel::ServiceProvider>();
    remote = Make("Remote", services->transform())->AddComponent<level_test::FakeRemoteConfig>();
    provider->_remoteConfig = remote;
    sdk::AdNetwork::Instance().CloseMediationDebugger();
    cheat = Load<CheatController>("Settings/MenuCorner");
    ASSERT_NE(cheat, nullptr);
    cheat->gameObject()->SetActive(true);
    settings = Load<PopupSettings>("Settings/PopupSettings");
    Step(1);
  }
  void TearDown() override {
    sdk::AdNetwork::Instance().CloseMediationDebugger();
    PopupTemplatesTest::TearDown();
  }
  // Presses the hidden button after each pause (seconds, game time).
  void Presses(const std::vector<float>& pausesBefore) {
    for (float pause : pausesBefore) {
      StepSeconds(pause);
      Tap(cheat->cheatButton);
    }
  }
  void Open() {
    Presses({0, 0.1f, 0.1f, 0.1f, 0.1f});
    ASSERT_TRUE(cheat->IsPanelOpen());
  }

  level_test::FakeRemoteConfig* remote = nullptr;
  CheatController* cheat = nullptr;
  PopupSettings* settings = nullptr;
};

TEST_F(CheatControllerTest, FiveQuickPressesOpenThePanel) {
  struct Case {
    const char* name;
    int testOption;
    std::vector<float> pauses;
    bool opens;
  };
  const Case cases[] = {
      {"five within two seconds", 1, {0, 0.3f, 0.3f, 0.3f, 0.3f}, true},
      {"four, a pause over 2 s, one more", 1, {0, 0.1f, 0.1f, 0.1f, 2.1f}, false},
      {"the fifth 2.2 s after the first", 1, {0, 0.55f, 0.55f, 0.55f, 0.55f}, false},
      {"four only", 1, {0, 0.1f, 0.1f, 0.1f}, false},
      {"testing switched off", 0, {0, 0.1f, 0.1f, 0.1f, 0.1f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cheat->ClosePanel();
    StepSeconds(2.1f);  // the earlier presses are forgotten
    config->test_level_option = c.testOption;
    Presses(c.pauses);
    EXPECT_EQ(cheat->IsPanelOpen(), c.opens);
  }
  // After the window has passed, five quick presses open it again.
  cheat->ClosePanel();
  config->test_level_option = 1;
  StepSeconds(2.1f);
  Open();
  EXPECT_FALSE(sdk::AdNetwork::Instance().MediationDebuggerOpen());
}

TEST_F(CheatControllerTest, TheMediationDebuggerOpensOnlyWhenTheRemoteSwitchIsExactlyOne) {
  for (const auto& [value, shown] : {std::pair{"1", true}, std::pair{"1 ", false}, std::pair{"0", false}}) {
    SCOPED_TRACE(value);
    sdk::AdNetwork::Instance().CloseMediationDebugger();
    remote->values["debug_max"] = value;
    cheat->ClosePanel();
    StepSeconds(2.1f);
    Open();
    EXPECT_EQ(sdk::AdNetwork::Instance().MediationDebuggerOpen(), shown);
  }
}

TEST_F(CheatControllerTest, LevelJumpIsClampedSavedAndStartsPlay) {
  const int count = LevelController::GetTotalLevel(GameMode::Normal);
  ASSERT_EQ(count, 5);
  struct Case {
    const char* typed;
    int level;
  };
  for (const Case c : {Case{"0", 1}, Case{"-7", 1}, Case{"abc", 1}, Case{"", 1}, Case{" 4 ", 4},
                       Case{"99", count}, Case{"2", 2}}) {
    SCOPED_TRACE(c.typed);
    cheat->ClosePanel();
    StepSeconds(2.1f);
    Open();
    cheat->levelInputField.Get()->SetText(c.typed);
    if (c.level == 1) {
      Tap(cheat->confirmButton);
    } else {
      settings->Show();  // over the corner, as when the settings screen is open on the home screen
      cheat->JumpToLevel();
    }
    EXPECT_EQ(SaveController::highestLevel, c.level);
    EXPECT_EQ(SaveController::highestMap, c.level);
    EXPECT_EQ(SaveController::LoadedSaveData().levelSaveData.lastLoopMap, c.level);
    EXPECT_FALSE(settings->IsShowing());
    EXPECT_FALSE(cheat->IsPanelOpen());
  }
  // Saved at once: a restart comes back at the last jump.
  SaveController::UnloadProfile();
  EXPECT_EQ(SaveController::LoadedSaveData().levelSaveData.lastLoopMap, 2);

  // With the home screen up, the jump starts play from it.
  auto* menu = Make("Menu")->AddComponent<MainMenu>();
  Step(1);
  cheat->levelInputField.Get()->SetText("3");
  cheat->JumpToLevel();
  EXPECT_TRUE(menu->Started());
  EXPECT_EQ(SaveController::highestLevel, 3);
}

TEST_F(CheatControllerTest, CoinsAndChallengeProgressThroughThePanelButtons) {
  SaveController::SetCoin(10);
  SaveController::turnBaseSaveData.completedLevels = {1, 2, 3};
  Open();
  cheat->coinInputField.Get()->SetText("250");
  Tap(cheat->addCoinBtn);
  EXPECT_EQ(SaveController::coin, 260);
  EXPECT_FALSE(cheat->IsPanelOpen());
  StepSeconds(2.1f);
  Open();
  cheat->coinInputField.Get()->SetText("lots");
  Tap(cheat->addCoinBtn);
  EXPECT_EQ(SaveController::coin, 261);  // not a number counts as 1
  StepSeconds(2.1f);
  Open();
  Tap(cheat->clearCompletedTurnBase);
  EXPECT_TRUE(SaveController::turnBaseSaveData.completedLevels.empty());
  EXPECT_FALSE(cheat->IsPanelOpen());

  // The corner's settings button opens the settings screen.
  auto* opener = cheat->GetComponentInChildren<SettingsButton>();
  ASSERT_NE(opener, nullptr);
  Tap(opener->gameObject());
  EXPECT_TRUE(settings->IsShowing());
}

}  // namespace
}  // namespace screens_test
