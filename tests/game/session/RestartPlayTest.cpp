#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "GuiFixture.h"
#include "autoplay/LevelSolution.h"
#include "autoplay/SolutionPlayer.h"
#include "character/Player.h"
#include "framework/EventSystemServiceStatic.h"
#include "persistence/SaveController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "session/FastForwardController.h"
#include "session/GameController.h"
#include "session/LevelController.h"

namespace {

// The shipped gameplay screen and levels, restarted from the HUD the way a player does.
class RestartPlayTest : public level_test::GuiFixture {
 protected:
  // Opens the gameplay screen on campaign level n and waits for its transition to clear.
  engine::Scene* OpenLevel(int n) {
    SaveController::LoadedSaveData();
    SaveController::SetHighestLevel(n);
    SaveController::SetHighestMap(n);
    SaveController::LoadedSaveData().levelSaveData.lastLoopMap = 0;
    if (!engine_->Scenes().LoadScene("GUI")) return nullptr;
    Step(2);
    return engine_->Scenes().GetSceneByName("Level " + std::to_string(n));
  }
  SolutionPlayer* Attach(engine::Scene* level) {
    return engine::GameObject::Create("Autoplay", nullptr, level)->AddComponent<SolutionPlayer>();
  }
  Player* PlayerOf(engine::Scene* level) {
    for (engine::GameObject* root : level->RootObjects())
      if (Player* p = root->GetComponentInChildren<Player>(true)) return p;
    return nullptr;
  }
  bool FastForwardShown() {
    FastForwardController* ff = FastForwardController::Instance();
    return ff && ff->fastForwardButton.Get() &&
           ff->fastForwardButton.Get()->gameObject()->ActiveInHierarchy();
  }
};

// After any number of the solution's steps, the HUD restart gives a level the solution still
// wins: nothing of the old level may leave the character "walking", the session over or the
// fast-forward button up.
TEST_F(RestartPlayTest, EveryLevelCanBeWonAfterARestartAtAnyStepOfItsSolution) {
  const int total = LevelController::GetTotalLevel(GameMode::Normal);
  ASSERT_GT(total, 0);
  for (int n = 1; n <= total; ++n) {
    engine::Scene* level = OpenLevel(n);
    ASSERT_NE(level, nullptr) << "Level " << n;
    const LevelSolution* solution = LevelSolution::FindIn(level);
    ASSERT_NE(solution, nullptr) << "Level " << n;
    const int steps = static_cast<int>(solution->steps.size());
    int restarts = 0;
    // Right after each step (the character may be walking), and once more after the first step
    // with everything settled (the character waiting at a closed way).
    for (int point = 0; point <= steps; ++point) {
      const int k = point < steps ? point + 1 : 1;
      const int settle = point < steps ? 0 : 40;
      SCOPED_TRACE("Level " + std::to_string(n) + ", restart " + std::to_string(settle) +
                   " frames after step " + std::to_string(k));
      if (point > 0) level = OpenLevel(n);
      ASSERT_NE(level, nullptr);
      SolutionPlayer* script = Attach(level);
      const float budget = LevelSolution::FindIn(level)->timeBudget;
      GameController* game = GameController::Find();
      ASSERT_NE(game, nullptr);
      for (float t = 0; t < budget && script->CurrentStep() < k && !script->IsDone();
           t += engine::Time::DeltaTime())
        Step();
      Step(settle);
      // A step that ended the level, or a wait before any control was used, offers no restart.
      if (game->isOver || !game->LevelActivated()) continue;
      engine::GameObject* restart = game->restartButton.Get();
      ASSERT_NE(restart, nullptr);
      ASSERT_TRUE(restart->ActiveSelf()) << "a control was used, so the HUD offers the restart";
      ++restarts;
      restart->GetComponent<engine::Button>()->Press();
      Step(3);
      engine::Scene* again = engine_->Scenes().GetSceneByName("Level " + std::to_string(n));
      ASSERT_NE(again, nullptr);
      ASSERT_NE(again, level);
      EXPECT_FALSE(game->isMoving);
      EXPECT_FALSE(game->isOver);
      EXPECT_FALSE(FastForwardShown());
      EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
      Player* player = PlayerOf(again);
      ASSERT_NE(player, nullptr);
      script = Attach(again);
      for (float t = 0; t < budget + 3 && !SolutionPlayer::HasWon(player) && !player->isDead;
           t += engine::Time::DeltaTime())
        Step();
      EXPECT_TRUE(SolutionPlayer::HasWon(player)) << "the solution no longer wins after the restart";
      if (HasFatalFailure()) return;
    }
    EXPECT_GT(restarts, 0) << "Level " << n << " was never restarted";
  }
}

}  // namespace
