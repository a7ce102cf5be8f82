/*
 * Loads two shipped scenes through the engine and checks that their tree pieces are present and
 * refer to each other, so a broken reference in the scene data shows up without a level being
 * played. Both tests load a scene, step two frames, look up one root component and follow its
 * references from there. References are asserted before they are followed, because a null on the
 * way would crash the run instead of failing one test.
 */
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "impact/DotsIntro.h"
#include "impact/DotsManager.h"
#include "impact/DotsTreeButton.h"
#include "impact/IntroTreePanelState.h"
#include "impact/ProgressTreePanelState.h"
#include "impact/TreeProgressBar.h"
#include "impact/TreeResultPanel.h"
#include "platform/anim/Animator.h"
#include "platform/engine/ObjectSearch.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "screens/PopupWin.h"

namespace {

using namespace ZudeDoz::Scripts;

// The shipped scenes hold the tree pieces and wire them to the win screen and the home screen.
class TreeContentTest : public level_test::GuiFixture {};

TEST_F(TreeContentTest, TheGameScreenWiresTheWinScreenToTheTreePieces) {
  ASSERT_NE(engine_->Scenes().LoadScene("GUI"), nullptr);
  Step(2);
  auto* win = engine::FindObjectOfType<PopupWin>(true);
  ASSERT_TRUE(win);
  ASSERT_TRUE(win->progressBar.Get());
  ASSERT_TRUE(win->inGameProgressBar.Get());
  EXPECT_TRUE(win->inGameProgressBar.Get()->inGameProgressBar);
  ASSERT_TRUE(win->intro.Get());
  // Identity is compared, not mere presence: the introduction, the result panel and the win screen
  // must refer to one and the same in-game bar, and a second instance would still pass the null
  // checks.
  EXPECT_EQ(win->intro.Get()->bar.Get(), win->inGameProgressBar.Get());
  TreeResultPanel* panel = win->panel.Get();
  ASSERT_TRUE(panel);
  ASSERT_TRUE(panel->progress.Get() && panel->intro.Get() && panel->exit.Get());
  EXPECT_EQ(panel->progress.Get()->inGameProgressBar.Get(), win->inGameProgressBar.Get());
  EXPECT_TRUE(panel->progress.Get()->waterAnimator.Get());
  EXPECT_TRUE(engine::Resources::Exists(panel->progress.Get()->prefab));
  EXPECT_EQ(win->progressBar.Get()->checkmarks.size(), 5u);
}

TEST_F(TreeContentTest, TheHomeScreenHoldsTheTreeButtonAndItsPanel) {
  ASSERT_NE(engine_->Scenes().LoadScene("Main Menu"), nullptr);
  Step(2);
  auto* manager = engine::FindObjectOfType<DotsManager>(true);
  ASSERT_TRUE(manager);
  ASSERT_TRUE(manager->panel.Get()) << "the panel template was instantiated";
  DotsTreeButton* button = manager->treeButton.Get();
  ASSERT_TRUE(button);
  EXPECT_FALSE(button->gameObject()->ActiveSelf()) << "the feature is off by default";
  EXPECT_TRUE(engine::Resources::Exists(button->prefab));
  EXPECT_FALSE(manager->panel.Get()->gameObject()->ActiveSelf());
}

}  // namespace
