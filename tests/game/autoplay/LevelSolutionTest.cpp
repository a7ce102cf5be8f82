// Solution scripts: how they are read from content, how SolutionPlayer plays them through the
// pointer, and a shipped level won by its own script.
#include <gtest/gtest.h>

#include <string>

#include "BuildInfo.h"
#include "EngineTest.h"
#include "autoplay/LevelSolution.h"
#include "autoplay/SolutionPlayer.h"
#include "character/Player.h"
#include "framework/EventSystemServiceStatic.h"
#include "persistence/SaveController.h"
#include "platform/engine/ContentLoader.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "session/LaunchOptions.h"

namespace {

// Counts the pointer hooks its object receives.
class PointerRecorder : public engine::Component {
 public:
  int downs = 0, drags = 0, ups = 0;
  void OnPointerDown() override { ++downs; }
  void OnPointerDrag() override { ++drags; }
  void OnPointerUp() override { ++ups; }
};

class LevelSolutionTest : public testing_support::EngineTest {
 protected:
  // A scripted press travels the same way as a real one, so input, physics and a camera tagged as
  // the main one must be in place before a control is made.
  void SetUp() override {
    EngineTest::SetUp();
    engine_->System<engine::InputSystem>();
    engine::PhysicsWorld::Get();
    engine::GameObject* cam = Make("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>()->orthographicSize = 5;
  }
  PointerRecorder* MakeControl(const std::string& name, engine::Vec2 at) {
    engine::GameObject* g = Make(name);
    g->transform()->SetPosition({at.x, at.y, 0});
    // One unit wide and 0.4 high, centred on the given point; the covered-target test below
    // depends on these sizes.
    g->AddComponent<engine::BoxCollider2D>()->size = {1, 0.4f};
    return g->AddComponent<PointerRecorder>();
  }
  // The steps are filled in before the player component is added to the same object, so the player
  // finds a complete script when it starts.
  SolutionPlayer* PlayScript(std::vector<LevelSolution::Step> steps) {
    engine::GameObject* g = Make("Solution");
    auto* solution = g->AddComponent<LevelSolution>();
    solution->steps = std::move(steps);
    return g->AddComponent<SolutionPlayer>();
  }
  // Frames until the player is done, at most `limit`.
  int RunUntilDone(SolutionPlayer* player, int limit = 600) {
    int frames = 0;
    while (!player->IsDone() && frames < limit) {
      Step();
      ++frames;
    }
    return frames;
  }
};

TEST_F(LevelSolutionTest, ReadsStepsWithTargetsFromContent) {
  // Targets are written as object ids and must resolve to the loaded objects, here id 1 to the
  // first object of the batch.
  const auto doc = nlohmann::json::parse(R"({"objects": [
    {"id": 1, "name": "Pin"},
    {"id": 2, "name": "Solution", "components": [{"type": "LevelSolution", "timeBudget": 9,
      "steps": [{"action": "tap", "target": 1}, {"action": "drag", "target": 1, "to": [1.5, -2]},
                {"action": "wait", "seconds": 0.5}, {"action": "waitStop"}]}]}]})");
  auto batch = engine::ContentLoader::LoadJson(doc, "fixture", *scene_, nullptr);
  engine_->Wake(batch);
  LevelSolution* solution = LevelSolution::FindIn(scene_);
  ASSERT_NE(solution, nullptr);
  ASSERT_EQ(solution->steps.size(), 4u);
  EXPECT_EQ(solution->timeBudget, 9);
  EXPECT_EQ(solution->steps[0].action, SolutionAction::Tap);
  EXPECT_EQ(solution->steps[0].target.Get(), batch[0]);
  EXPECT_EQ(solution->steps[1].action, SolutionAction::Drag);
  EXPECT_EQ(solution->steps[1].to.x, 1.5f);
  EXPECT_EQ(solution->steps[1].to.y, -2.f);
  EXPECT_EQ(solution->steps[2].seconds, 0.5f);
  EXPECT_EQ(solution->steps[3].action, SolutionAction::WaitStop);
  // One entry for each step that has a target, in script order and without removing repeats: the
  // tap and the drag both use the pin, and the two waits add nothing.
  EXPECT_EQ(solution->ControlOrder(), (std::vector<engine::GameObject*>{batch[0], batch[0]}));
  EXPECT_TRUE(solution->Problems().empty());
}

TEST_F(LevelSolutionTest, RejectsMalformedStepsWhenRead) {
  // In turn: an unknown action, a step without an action, a field that does not exist, and text
  // where a number belongs. All of them stop the load, so a misspelt script cannot turn into a
  // shorter one unnoticed.
  for (const char* step : {R"({"action": "swipe"})", R"({"seconds": 1})", R"({"action": "tap", "speed": 2})",
                           R"({"action": "wait", "seconds": "long"})"}) {
    SCOPED_TRACE(step);
    const auto doc = nlohmann::json::parse(std::string(R"({"objects": [{"id": 1, "name": "S", "components": [
      {"type": "LevelSolution", "steps": [)") +
                                           step + "]}]}]}");
    EXPECT_THROW(engine::ContentLoader::LoadJson(doc, "fixture", *scene_, nullptr), engine::ContentError);
  }
}

TEST_F(LevelSolutionTest, ProblemsNameUnplayableScripts) {
  auto* solution = Make("S")->AddComponent<LevelSolution>();
  solution->timeBudget = 0;
  // Fields in order are action, target, world point and seconds. These steps can be represented in
  // memory but not played, which is what Problems is there to find.
  solution->steps = {{SolutionAction::Tap, nullptr, {}, 0}, {SolutionAction::Wait, nullptr, {}, -1}};
  const auto problems = solution->Problems();
  // The time budget comes first, then the steps, counted from 1 in the text although the vector
  // counts from 0.
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_NE(problems[0].find("time budget"), std::string::npos);
  EXPECT_NE(problems[1].find("step 1 (tap) has no target"), std::string::npos);
  EXPECT_NE(problems[2].find("step 2 (wait) waits a negative time"), std::string::npos);
  // Valid step by step, but a script that just waits touches nothing, so it is reported as a
  // whole.
  solution->steps = {{SolutionAction::Wait, nullptr, {}, 1}};
  solution->timeBudget = 5;
  ASSERT_EQ(solution->Problems().size(), 1u);
  EXPECT_NE(solution->Problems()[0].find("never uses a control"), std::string::npos);
}

TEST_F(LevelSolutionTest, TapPressesAndReleasesTheTargetOnly) {
  PointerRecorder* first = MakeControl("First", {-1, 1});
  PointerRecorder* second = MakeControl("Second", {1, -1});
  // Played in the reverse of the order in which the controls were made, so the target decides who
  // is pressed and not the position in the scene.
  SolutionPlayer* player = PlayScript({{SolutionAction::Tap, second->gameObject(), {}, 0},
                                       {SolutionAction::Tap, first->gameObject(), {}, 0}});
  RunUntilDone(player);
  // The player may be done before its last release has been handed out; two more frames let it
  // arrive.
  Step(2);
  ASSERT_TRUE(player->IsDone());
  EXPECT_EQ(first->downs, 1);
  EXPECT_EQ(first->ups, 1);
  EXPECT_EQ(second->downs, 1);
  EXPECT_EQ(second->ups, 1);
}

TEST_F(LevelSolutionTest, TapAvoidsPointsCoveredByAnotherCollider) {
  PointerRecorder* pin = MakeControl("Pin", {0, 0});
  // A later, equally near collider over the pin's centre takes presses there.
  engine::GameObject* cover = Make("Cover");
  // The cover hides the middle of the pin, from -0.2 to 0.2, and leaves a strip up to 0.5 free on
  // either side. A press on the pin's centre would land on the cover, so the player has to look
  // for a free point.
  cover->AddComponent<engine::BoxCollider2D>()->size = {0.4f, 1};
  auto* coverRecorder = cover->AddComponent<PointerRecorder>();
  SolutionPlayer* player = PlayScript({{SolutionAction::Tap, pin->gameObject(), {}, 0}});
  RunUntilDone(player);
  Step(2);
  EXPECT_EQ(pin->downs, 1);
  EXPECT_EQ(coverRecorder->downs, 0);
}

TEST_F(LevelSolutionTest, DragHoldsThePressAndLetsGoAtTheWorldPoint) {
  PointerRecorder* handle = MakeControl("Handle", {-1, 0});
  SolutionPlayer* player = PlayScript({{SolutionAction::Drag, handle->gameObject(), {2, 1.5f}, 0}});
  // Set before the first step, so the whole drag uses it. The check below asks for at least 10
  // drag calls because frames around the move may add some.
  player->dragFrames = 10;
  RunUntilDone(player);
  Step(2);
  EXPECT_EQ(handle->downs, 1);
  EXPECT_GE(handle->drags, 10);
  EXPECT_EQ(handle->ups, 1);
  // The pointer stays where it let go, so its position now shows where the drag ended, within 0.02
  // of the requested point.
  const engine::Vec3 at = engine::Input::PointerWorldPosition();
  EXPECT_NEAR(at.x, 2, 0.02);
  EXPECT_NEAR(at.y, 1.5, 0.02);
}

TEST_F(LevelSolutionTest, WaitCountsGameSeconds) {
  engine::Time::SetTimeScale(0.5f);
  PointerRecorder* pin = MakeControl("Pin", {0, 0});
  SolutionPlayer* player =
      PlayScript({{SolutionAction::Wait, nullptr, {}, 1}, {SolutionAction::Tap, pin->gameObject(), {}, 0}});
  // The wait is for 1 game second at half speed. After 90 frames it is unfinished; 40 more make
  // 130 / 60 * 0.5 = 1.08, which is enough.
  Step(90);  // 1.5 s of real time is 0.75 game seconds
  EXPECT_EQ(player->CurrentStep(), 0);
  EXPECT_EQ(pin->downs, 0);
  Step(40);
  EXPECT_GE(player->CurrentStep(), 1);
  // The time scale is global, so it goes back to 1 before other tests run.
  engine::Time::SetTimeScale(1);
}

// A player without a script reports itself done after the first frame and logs a warning, so
// whoever waits for it does not wait forever.
TEST_F(LevelSolutionTest, WithoutASolutionNothingIsPlayed) {
  auto* player = Make("Player")->AddComponent<SolutionPlayer>();
  Step();
  EXPECT_TRUE(player->IsDone());
  EXPECT_TRUE(engine::Log::Contains("has no LevelSolution", engine::LogLevel::Warning));
}

// The first campaign level, played alone as the validator and --level do.
class ShippedLevelTest : public testing_support::EngineTest {
 protected:
  // Reads the real content folder of the source tree, so a change to the shipped level or its
  // script can fail these tests.
  std::string ContentRoot() const override { return std::string(PINPATH_SOURCE_DIR) + "/content"; }
  // The private data folder and its preferences are opened before the engine starts, so the level
  // neither reads nor writes a player's own progress. Unloading the profile makes the next read
  // come from that empty store.
  void SetUp() override {
    dataDir_ = std::filesystem::temp_directory_path() / ("pinpath-solution-" + std::to_string(::getpid()));
    engine::DataFolder::Set(dataDir_.string());
    engine::Prefs::Open(engine::DataFolder::File("prefs.json"));
    EventSystemServiceStatic::Clear();
    SaveController::UnloadProfile();
    EngineTest::SetUp();
    engine_->System<engine::InputSystem>();
    engine::PhysicsWorld::Get();
  }
  void TearDown() override {
    EngineTest::TearDown();
    EventSystemServiceStatic::Clear();
    SaveController::UnloadProfile();
    // The store is closed before its folder is deleted. The error code keeps a failed deletion
    // from throwing out of the clean-up.
    engine::Prefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
  // Game seconds until the character won or died (or the limit).
  Player* PlayLevel(bool withSolution, float limitSeconds) {
    engine::Scene* level = LaunchOptions::LoadLevelAlone("Level 1");
    EXPECT_NE(level, nullptr);
    if (!level) return nullptr;
    // Created inside the level's scene, next to the script it is to play.
    if (withSolution) engine::GameObject::Create("Autoplay", nullptr, level)->AddComponent<SolutionPlayer>();
    Player* player = nullptr;
    for (const auto& o : level->AllObjects())
      if (auto* p = o->GetComponent<Player>()) player = p;
    // A tracked reference, because the character may be destroyed while the level runs. The loop
    // then ends and the result is null, which both callers check first.
    engine::Ref<Player> ref = player;
    // At 60 frames a second a limit of 12 seconds is 720 steps; a win or a death ends the loop
    // sooner.
    for (int i = 0; i < static_cast<int>(limitSeconds * 60) && ref.Get(); ++i) {
      Step();
      if (ref.Get()->isDead || SolutionPlayer::HasWon(ref.Get())) break;
    }
    return ref.Get();
  }
  std::filesystem::path dataDir_;
};

// The counterpart of the next test: with the same 12 seconds and no input the character neither
// wins nor dies, so the win there comes from the script and not from the level solving itself.
TEST_F(ShippedLevelTest, FirstLevelIsNotWonByWaiting) {
  Player* idle = PlayLevel(false, 12);
  ASSERT_NE(idle, nullptr);
  EXPECT_FALSE(SolutionPlayer::HasWon(idle));
  EXPECT_FALSE(idle->isDead);
  EXPECT_TRUE(idle->gameObject()->ActiveSelf());
}

TEST_F(ShippedLevelTest, FirstLevelSolutionWins) {
  Player* player = PlayLevel(true, 12);
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(SolutionPlayer::HasWon(player));
}

}  // namespace
