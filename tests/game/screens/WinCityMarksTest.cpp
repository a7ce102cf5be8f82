// The city's marks on the shipped gameplay screen: the win screen carries its own while it shows,
// and hands over to the marks on the HUD's city button when it closes.
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "city/GUIBuildingModuleTracker.h"
#include "persistence/SaveController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/PopupWin.h"
#include "session/GameController.h"

namespace {

class WinCityMarksTest : public level_test::GuiFixture {};

TEST_F(WinCityMarksTest, WinScreenShowsTheCityStateAndLeavesItOnTheHudButton) {
  struct Case {
    int highest;
    bool open;
    const char* tip;  // the win has counted its level by then
  };
  for (const Case& c : {Case{3, false, "3/4 lvl"}, Case{6, true, ""}}) {
    SCOPED_TRACE(c.highest);
    SaveController::SetHighestLevel(c.highest);
    ASSERT_NE(engine_->Scenes().LoadScene("GUI"), nullptr);
    Step(60 * 3);
    GameController* game = GameController::Find();
    ASSERT_NE(game, nullptr);
    auto* win = dynamic_cast<PopupWin*>(game->winPopup.Get());
    ASSERT_NE(win, nullptr);
    auto* tracker = win->GetComponent<GUIBuildingModuleTracker>();
    ASSERT_NE(tracker, nullptr);
    engine::GameObject* soonWin = tracker->comingSoonWin.Get();
    engine::GameObject* openWin = tracker->activationIconWin.Get();
    engine::GameObject* soonGame = tracker->comingSoonInGame.Get();
    engine::GameObject* openGame = tracker->activationIconInGame.Get();
    ASSERT_TRUE(soonWin && openWin && soonGame && openGame);
    // The gameplay marks sit on the HUD's city button.
    engine::GameObject* cityButton = game->buildingButton.Get();
    ASSERT_NE(cityButton, nullptr);
    EXPECT_TRUE(soonGame->transform()->IsChildOf(cityButton->transform()));
    EXPECT_TRUE(openGame->transform()->IsChildOf(cityButton->transform()));

    game->Win(true);
    Step(90);
    ASSERT_TRUE(win->IsShowing());
    EXPECT_EQ(openWin->ActiveInHierarchy(), c.open);
    EXPECT_EQ(soonWin->ActiveInHierarchy(), !c.open);
    EXPECT_FALSE(soonGame->ActiveSelf());
    EXPECT_FALSE(openGame->ActiveSelf());
    if (!c.open) {
      engine::Text* tip = soonWin->GetComponentInChildren<engine::Text>(true);
      ASSERT_NE(tip, nullptr);
      EXPECT_EQ(tip->GetText(), c.tip);
    }

    win->Hide();
    Step(2);
    EXPECT_EQ(openGame->ActiveInHierarchy(), c.open);
    EXPECT_EQ(soonGame->ActiveInHierarchy(), !c.open);
    EXPECT_FALSE(openWin->ActiveSelf());
    EXPECT_FALSE(soonWin->ActiveSelf());
  }
}

}  // namespace
