#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "EngineTest.h"
#include "framework/EventSystemServiceStatic.h"
#include "persistence/SaveController.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectSearch.h"
#include "platform/render/Camera.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/MainMenu.h"
#include "session/FastForwardController.h"
#include "session/GUIController.h"
#include "session/GameController.h"
#include "session/LevelController.h"

namespace {

// The shipped start-up and gameplay scenes over the real content folder.
class GuiSceneTest : public testing_support::EngineTest {
 protected:
  std::string ContentRoot() const override { return std::string(PINPATH_SOURCE_DIR) + "/content"; }
  void SetUp() override {
    EventSystemServiceStatic::Clear();
    data_ = ::testing::TempDir() + "pinpath-gui-" + std::to_string(::getpid());
    engine::DataFolder::Set(data_);
    engine::Prefs::Open(engine::DataFolder::File("prefs.json"));
    SaveController::UnloadProfile();
    LevelController::gameMode = GameMode::Normal;
    EngineTest::SetUp();
  }
  void TearDown() override {
    EngineTest::TearDown();
    EventSystemServiceStatic::Clear();
    SaveController::UnloadProfile();
    engine::Prefs::Close();
  }
  bool LevelLoaded(const std::string& name) { return engine_->Scenes().GetSceneByName(name) != nullptr; }
  // "Root/Child/..." over the loaded scenes' root objects.
  engine::GameObject* Find(const std::string& path) {
    const std::string rootName = path.substr(0, path.find('/'));
    const std::string rest = path.substr(rootName.size() + 1);
    for (engine::Scene* s : engine_->Scenes().LoadedScenes())
      for (engine::GameObject* root : s->RootObjects())
        if (root->Name() == rootName)
          if (engine::Transform* t = root->transform()->Find(rest)) return t->gameObject();
    return nullptr;
  }
  std::string data_;
};

TEST_F(GuiSceneTest, StartUpOpensTheHomeScreenAndPlayOpensTheFirstLevel) {
  ASSERT_NE(engine_->Scenes().LoadScene("Loading"), nullptr);
  for (int i = 0; i < 60 * 10 && !LevelLoaded("Main Menu"); ++i) Step();
  ASSERT_TRUE(LevelLoaded("Main Menu"));
  MainMenu* menu = engine::FindObjectOfType<MainMenu>();
  ASSERT_NE(menu, nullptr);
  menu->Play();
  for (int i = 0; i < 60 * 10 && !LevelLoaded("Level 1"); ++i) Step();
  EXPECT_TRUE(LevelLoaded("GUI"));
  ASSERT_TRUE(LevelLoaded("Level 1"));
  ASSERT_NE(GameController::Find(), nullptr);
  EXPECT_FALSE(GameController::Find()->isOver);
  EXPECT_EQ(LevelController::gameMode, GameMode::Normal);
}

TEST_F(GuiSceneTest, GameplayScreenShowsTheNormalHudAndOpensItsTransition) {
  ASSERT_NE(engine_->Scenes().LoadScene("GUI"), nullptr);
  Step(2);
  ASSERT_TRUE(LevelLoaded("Level 1"));
  for (const engine::LogLine& line : engine::Log::Recent())
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->gameObject()->Tag(), "MainCamera");
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5);

  GameController* game = GameController::Find();
  ASSERT_NE(game, nullptr);
  // The HUD label follows the level the controller is on.
  LevelController* levels = LevelController::Instance();
  ASSERT_NE(levels, nullptr);
  auto* label = levels->levelText.Get()->GetComponentInChildren<engine::Text>(true);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, levels->LevelLabel());
  levels->SetCurrentLevel(7);
  EXPECT_EQ(label->text, "Lv. 7");
  levels->SetCurrentLevel(1);
  EXPECT_TRUE(game->buildingButton.Get()->ActiveSelf());
  EXPECT_FALSE(game->homeButton.Get()->ActiveSelf());
  EXPECT_FALSE(game->restartButton.Get()->ActiveSelf());
  EXPECT_NE(FastForwardController::Instance(), nullptr);
  engine::GameObject* coinText = Find("Canvas/Top Panel/Coin Zone/Coin Text");
  ASSERT_NE(coinText, nullptr);
  EXPECT_EQ(coinText->GetComponent<engine::Text>()->text, std::to_string(SaveController::coin));

  engine::Animator* transition = game->introAnimator.Get();
  ASSERT_NE(transition, nullptr);
  EXPECT_TRUE(transition->gameObject()->ActiveSelf());
  EXPECT_EQ(transition->CurrentStateName(), "Default");
  Step(30);
  EXPECT_EQ(transition->CurrentStateName(), "Open");
  Step(120);
  EXPECT_FALSE(transition->gameObject()->ActiveSelf());
  EXPECT_FALSE(game->guiCam.Get()->ActiveSelf());

  EventSystemServiceStatic::DispatchAll("ON_ACTIVE_LEVEL");
  EXPECT_TRUE(game->restartButton.Get()->ActiveSelf());
  game->restartButton.Get()->GetComponent<engine::Button>()->Press();
  Step();
  EXPECT_TRUE(LevelLoaded("Level 1"));
  EXPECT_FALSE(game->restartButton.Get()->ActiveSelf());
}

TEST_F(GuiSceneTest, CountersFollowCoinsAndTicketsAndTheSkinButtonFollowsTheCharacter) {
  ASSERT_NE(engine_->Scenes().LoadScene("GUI"), nullptr);
  Step(2);
  SaveController::AddCoin(1500 - SaveController::coin);
  SaveController::AddSkipAdTicket(3);
  EXPECT_EQ(Find("Canvas/Top Panel/Coin Zone/Coin Text")->GetComponent<engine::Text>()->text, "1,500");
  EXPECT_EQ(Find("Canvas/Top Panel/Skip Ad Ticket Zone/Quantity Text")->GetComponent<engine::Text>()->text,
            std::to_string(SaveController::skipAdRemain));

  GUIController* gui = GUIController::Instance();
  ASSERT_NE(gui, nullptr);
  engine::GameObject* skinButton = gui->skinButton.Get();
  engine::GameObject* panel = gui->selectSkinPanel.Get();
  EXPECT_TRUE(skinButton->ActiveSelf());
  skinButton->GetComponent<engine::Button>()->Press();
  EXPECT_TRUE(panel->ActiveSelf());
  gui->OnMCMove();
  EXPECT_FALSE(skinButton->ActiveSelf());
  EXPECT_FALSE(panel->ActiveSelf());
  GameController::Find()->RestartLevel(false);  // a new load offers the button again
  EXPECT_TRUE(skinButton->ActiveSelf());
}

TEST_F(GuiSceneTest, ComingSoonPanelSwapsWithTheTopBarAndGrowsIn) {
  ASSERT_NE(engine_->Scenes().LoadScene("GUI"), nullptr);
  Step(2);
  GameController* game = GameController::Find();
  game->ShowComingSoon(true);
  engine::GameObject* panel = game->comingSoonPanel.Get();
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_FALSE(game->topPanel.Get()->ActiveSelf());
  EXPECT_TRUE(game->guiCam.Get()->ActiveSelf());
  EXPECT_FLOAT_EQ(panel->transform()->LocalScale().x, 0);
  Step(70);
  EXPECT_FLOAT_EQ(panel->transform()->LocalScale().x, 1);
  game->ShowComingSoon(false);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_TRUE(game->topPanel.Get()->ActiveSelf());
}

}  // namespace

#include "BuildInfo.h"
#include "mechanisms/Bar.h"
#include "platform/engine/ObjectSearch.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace {

TEST_F(GuiSceneTest, NothingOfTheHudCoversTheLevelsPinsOnceTheIntroIsOver) {
  ASSERT_NE(engine_->Scenes().LoadScene("GUI"), nullptr);
  Step(60 * 3);
  ASSERT_TRUE(LevelLoaded("Level 1"));
  auto bars = engine::FindObjectsOfType<Bar>();
  ASSERT_FALSE(bars.empty());
  for (Bar* bar : bars) {
    engine::Vec3 p = bar->transform()->Position();
    auto hits = engine::EventSystem::Current().RaycastAll(engine::Input::WorldToScreen({p.x, p.y}));
    for (auto& h : hits) ADD_FAILURE() << bar->gameObject()->Name() << " is covered by " << h.gameObject->Name();
  }
}

}  // namespace
