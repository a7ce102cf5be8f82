/*
 * Drives small level props and helpers through a stepped engine and checks the state they leave
 * behind: camera shake, glide and follow, delayed calls, way-point movement, wall layout,
 * utilities and pointer input. The scene tests build their objects, set public fields, advance
 * frames with Step and then read positions, velocities or flags. One fixture can build a camera
 * rig; the other brings up the input and UI systems and a tagged main camera. The rig and the
 * way-point mover are wired while inactive and switched on last, so that they start with their
 * fields set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "character/MoveByPart.h"
#include "config/GameConfig.h"
#include "framework/DelayFunctionHelper.h"
#include "framework/JsonHelper.h"
#include "framework/TransformExtension.h"
#include "platform/engine/Random.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "props/CameraController.h"
#include "props/CameraFollow2D.h"
#include "props/CameraShake.h"
#include "props/WallBrick.h"
#include "session/InputController.h"
#include "session/Utilities.h"

namespace {

using testing_support::EngineTest;

// Adds a camera rig builder to the engine fixture; tests that need no rig use just the inherited
// Make and Step.
class LevelPropsTest : public EngineTest {
 protected:
  // A camera rig: the shake component on the root, main axis = root, shake axis = child.
  CameraShake* MakeRig(engine::Vec3 shakeBase = {0.1f, -0.2f, -10}) {
    engine::GameObject* root = Make("Rig");
    root->SetActive(false);
    engine::GameObject* shakeNode = Make("Cam", root->transform());
    // The default base is off zero on all three axes, so a shake that ended at the local origin
    // instead of at its base would be noticed.
    shakeNode->transform()->SetLocalPosition(shakeBase);
    auto* shake = root->AddComponent<CameraShake>();
    shake->MainAxis = root;
    shake->ShakeAxis = shakeNode;
    root->SetActive(true);
    return shake;
  }
};

// A finished shake has to clear IsShaking, switch the component off again and leave the child
// where it began.
TEST_F(LevelPropsTest, ShakeVisitsThreeRandomPointsAndReturnsToItsBase) {
  CameraShake* shake = MakeRig();
  EXPECT_FALSE(shake->Enabled());
  engine::Transform* cam = shake->ShakeAxis.Get()->transform();
  shake->Shake();
  EXPECT_TRUE(shake->Enabled());
  bool leftBase = false;
  // The cap of 600 frames keeps a shake that does not end from hanging the run; the IsShaking
  // check after the loop then reports it.
  for (int i = 0; i < 600 && shake->IsShaking(); ++i) {
    Step();
    // Collected over all frames, because the final position is the base again and says nothing
    // about the way there.
    leftBase |=
        engine::Vec2::Distance({cam->LocalPosition().x, cam->LocalPosition().y}, {0.1f, -0.2f}) > 0.05f;
  }
  EXPECT_FALSE(shake->IsShaking());
  EXPECT_TRUE(leftBase);
  EXPECT_FALSE(shake->Enabled());
  // Float equality instead of a tolerance: the last leg must land on the base itself, so that no
  // drift adds up over repeated shakes.
  EXPECT_FLOAT_EQ(cam->LocalPosition().x, 0.1f);
  EXPECT_FLOAT_EQ(cam->LocalPosition().y, -0.2f);
  EXPECT_FLOAT_EQ(cam->LocalPosition().z, -10);
}

TEST_F(LevelPropsTest, ShakeStartedDuringAShakeRestartsWithTheNewValues) {
  CameraShake* shake = MakeRig();
  shake->Shake(0.3f, 2, 0.5f);  // slow: still running after a few frames
  Step(3);
  // Ends the test here if the slow shake is already over, since the next call would then be a
  // plain start and not a restart.
  ASSERT_TRUE(shake->IsShaking());
  // The arguments are reach, number of legs and speed. A reach of 1 allows points in a square from
  // -1 to 1, whose diagonal, 2 * 1.41, is the 2.8 units mentioned below.
  shake->Shake(1.0f, 6, 40);
  int frames = 0;
  while (shake->IsShaking() && frames < 600) {
    Step();
    ++frames;
  }
  EXPECT_FALSE(shake->IsShaking());
  // Six legs of up to ~2.8 units at 40 units/s take far longer than the two short legs left before.
  EXPECT_GT(frames, 3);
}

// Move shifts the main axis, not the shake child, and must end on the target itself, hence the
// float equality. Like a shake, it switches the component off when done.
TEST_F(LevelPropsTest, MoveGlidesAndSnapsThenDisables) {
  CameraShake* shake = MakeRig();
  shake->Move(3, -2);
  EXPECT_TRUE(shake->IsMoving());
  Step(120);
  EXPECT_FALSE(shake->IsMoving());
  EXPECT_FALSE(shake->Enabled());
  engine::Vec3 p = shake->MainAxis.Get()->transform()->Position();
  EXPECT_FLOAT_EQ(p.x, 3);
  EXPECT_FLOAT_EQ(p.y, -2);
}

TEST_F(LevelPropsTest, FollowTracksOnlyTheTargetsHeight) {
  engine::GameObject* target = Make("Player");
  engine::GameObject* camera = Make("Camera");
  camera->transform()->SetPosition({0.5f, 1, -10});
  auto* follow = camera->AddComponent<CameraFollow2D>();
  follow->target = target;
  // Runs one frame with the target still at its starting height, one unit below the camera. The
  // height expected later is the target's 6 plus this gap of 1, so 7.
  Step();
  target->transform()->SetPosition({4, 6, 0});
  Step(240);
  engine::Vec3 p = camera->transform()->Position();
  EXPECT_NEAR(p.y, 7, 0.01f);
  EXPECT_FLOAT_EQ(p.x, 0.5f);
  EXPECT_FLOAT_EQ(p.z, -10);
  follow->Stop();
  // Following would now pull the camera down towards -5; staying near 7 shows that Stop took
  // effect.
  target->transform()->SetPosition({4, -6, 0});
  Step(30);
  EXPECT_NEAR(camera->transform()->Position().y, 7, 0.01f);
}

// The step counts bracket the delay of 0.5 s: 25 frames must add up to less than that, 35 frames
// to at least that. At 60 frames per second they come to 0.42 s and 0.58 s.
TEST_F(LevelPropsTest, DelayHelperRunsInGameTimeAndDropsOnAnInactiveObject) {
  auto* helper = Make("Saw")->AddComponent<DelayFunctionHelper>();
  int runs = 0;
  helper->delayFunction([&] { ++runs; }, 0.5f);
  Step(25);
  EXPECT_EQ(runs, 0);
  Step(10);
  EXPECT_EQ(runs, 1);

  // A call requested on an inactive object is dropped, not postponed: after reactivation, 30
  // frames pass, well beyond 0.1 s, and the count stays at 1.
  helper->gameObject()->SetActive(false);
  helper->delayFunction([&] { ++runs; }, 0.1f);
  helper->gameObject()->SetActive(true);
  Step(30);
  EXPECT_EQ(runs, 1);
}

TEST_F(LevelPropsTest, MoveByPartLoopsFromTheSecondPointAndKeepsAimingAtASingleOne) {
  engine::GameObject* a = Make("A");
  engine::GameObject* b = Make("B");
  b->transform()->SetPosition({10, 0, 0});
  engine::GameObject* bat = Make("Bat");
  bat->SetActive(false);
  auto* body = bat->AddComponent<engine::Rigidbody2D>();
  // Without gravity the body's velocity comes from the mover alone and can be compared directly.
  body->gravityScale = 0;
  auto* mover = bat->AddComponent<MoveByPart>();
  mover->rigidbody2D = body;
  mover->speed = 2;
  mover->destinations = {a, b};
  bat->SetActive(true);
  Step();
  // The bat starts on A, so the first point to head for is B at index 1, straight to the right: a
  // speed of 2 gives a horizontal velocity of 2.
  EXPECT_EQ(mover->currentPointIndex, 1);
  EXPECT_NEAR(body->velocity.x, 2, 1e-4f);

  mover->Pause();
  EXPECT_FLOAT_EQ(body->velocity.x, 0);
  // With a single destination the next index has to wrap to 0, as index 1 would lie past the end
  // of the list. The body must still be driven towards that one point.
  mover->destinations = {b};
  mover->currentPointIndex = 0;
  mover->Continue();
  mover->MoveToNextPoint();
  EXPECT_EQ(mover->currentPointIndex, 0);
  EXPECT_GT(body->velocity.x, 0);
}

TEST_F(LevelPropsTest, WallBrickLaysOutShapesAndMirroredColliders) {
  engine::GameObject* wallObject = Make("Wall");
  auto* brick = wallObject->AddComponent<WallBrick>();
  brick->wall = Make("Sprite", wallObject->transform())->AddComponent<engine::ShapeRenderer>();
  brick->border = Make("Border", wallObject->transform())->AddComponent<engine::ShapeRenderer>();
  auto* top = wallObject->AddComponent<engine::BoxCollider2D>();
  auto* bottom = wallObject->AddComponent<engine::BoxCollider2D>();
  auto* right = wallObject->AddComponent<engine::BoxCollider2D>();
  auto* left = wallObject->AddComponent<engine::BoxCollider2D>();
  // Offsets are set on the top and right colliders alone. The first collider of each pair is the
  // reference, and the second one receives the negated offset.
  top->offset = {0.2f, 0};
  right->offset = {0, 0.1f};
  brick->horizonCollider = {top, bottom};
  brick->verticalCollider = {right, left};
  brick->scaleX = 4;
  brick->scaleY = 2;
  for (int pass = 0; pass < 2; ++pass) {  // validating again changes nothing
    // For a wall of 4 by 2, top and bottom sit at half the height, 1 and -1, and right and left at
    // half the width, 2 and -2. The border is 0.3 larger than the wall, so 2.3 high. The second
    // pass would show offsets that pile up instead of being derived from the scale.
    brick->OnValidate();
    EXPECT_FLOAT_EQ(brick->wall.Get()->size.x, 4);
    EXPECT_FLOAT_EQ(brick->border.Get()->size.y, 2.3f);
    EXPECT_FLOAT_EQ(top->size.x, 4);
    EXPECT_FLOAT_EQ(top->offset.y, 1);
    EXPECT_FLOAT_EQ(top->offset.x, 0.2f);
    EXPECT_FLOAT_EQ(bottom->offset.y, -1);
    EXPECT_FLOAT_EQ(bottom->offset.x, -0.2f);
    EXPECT_FLOAT_EQ(right->size.y, 2);
    EXPECT_FLOAT_EQ(right->offset.x, 2);
    EXPECT_FLOAT_EQ(left->offset.x, -2);
    EXPECT_FLOAT_EQ(left->offset.y, -0.1f);
  }
}

TEST_F(LevelPropsTest, UtilitiesTextAndTime) {
  EXPECT_EQ(Utilities::FormatNumber(1234567), "1,234,567");
  EXPECT_EQ(Utilities::FormatNumber(-1000), "-1,000");
  EXPECT_TRUE(Utilities::IsNullOrWhitespace(""));
  EXPECT_TRUE(Utilities::IsNullOrWhitespace(" \t\n"));
  EXPECT_FALSE(Utilities::IsNullOrWhitespace(" x "));
  EXPECT_GT(Utilities::GetLocalTimeStamp(), 1700000000);
}

TEST_F(LevelPropsTest, RandomPicksAreDistinctPermutationsFromTheSeededGenerator) {
  const std::vector<int> source = {1, 2, 3, 4, 5, 6, 7, 8};
  engine::Random::Seed(3);
  std::vector<int> shuffled = Utilities::Shuffle(source);
  std::vector<int> sorted = shuffled;
  std::sort(sorted.begin(), sorted.end());
  // Sorting the result back into the source shows that no element was lost or doubled.
  EXPECT_EQ(sorted, source);
  engine::Random::Seed(3);
  EXPECT_EQ(Utilities::Shuffle(source), shuffled);

  std::vector<int> three = Utilities::PickRandom(source, 3);
  ASSERT_EQ(three.size(), 3u);
  // std::unique finds just neighbouring duplicates, so the picks are sorted first.
  std::sort(three.begin(), three.end());
  EXPECT_EQ(std::unique(three.begin(), three.end()), three.end());
  // Asking for more than there is yields the whole source: 20 requested, 8 returned.
  EXPECT_EQ(Utilities::PickRandom(source, 20).size(), source.size());
  const int one = Utilities::PickRandom(source);
  EXPECT_TRUE(one >= 1 && one <= 8);
}

// An object without "Items" counts as an empty list, whereas a bare array and malformed text both
// throw.
TEST_F(LevelPropsTest, JsonHelperReadsTheItemsWrapper) {
  EXPECT_EQ(JsonHelper::FromJson<int>(R"({"Items": [3, 1, 2]})"), (std::vector<int>{3, 1, 2}));
  EXPECT_TRUE(JsonHelper::FromJson<int>(R"({"Other": 1})").empty());
  EXPECT_THROW(JsonHelper::FromJson<int>("[1, 2]"), nlohmann::json::exception);
  EXPECT_THROW(JsonHelper::FromJson<int>("{broken"), nlohmann::json::exception);
}

TEST_F(LevelPropsTest, SetPositionXKeepsYAndZ) {
  engine::GameObject* node = Make("Node");
  node->transform()->SetPosition({1, 2, 3});
  TransformExtension::SetPositionX(node->transform(), -5);
  EXPECT_FLOAT_EQ(node->transform()->Position().x, -5);
  EXPECT_FLOAT_EQ(node->transform()->Position().y, 2);
  EXPECT_FLOAT_EQ(node->transform()->Position().z, 3);
}

}  // namespace

namespace {

// Provides the input and event systems and a main camera, which is found by its tag. It stands off
// the origin so that a pointer conversion ignoring the camera position would give wrong world
// units.
class LevelInputTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine_->System<engine::InputSystem>();
    engine_->System<engine::EventSystem>();
    engine::GameObject* cam = Make("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({1, 2, -10});
    camera_ = cam->AddComponent<engine::Camera>();
  }
  engine::Camera* camera_ = nullptr;
};

TEST_F(LevelInputTest, PointerInWorldUnitsAndOverTheUi) {
  auto* input = Make("Input")->AddComponent<InputController>();
  EXPECT_EQ(InputController::Instance(), input);
  EXPECT_FALSE(engine::Input::multiTouchEnabled);
  // The first controller keeps the instance; a later one must not replace it, even after a frame
  // has run.
  Make("Second")->AddComponent<InputController>();
  Step();
  EXPECT_EQ(InputController::Instance(), input);

  // The screen point is computed from a world point, so the test is a round trip and does not
  // depend on the window size. The z comes back as 0, not as the camera's -10.
  const engine::Vec2 screen = engine::Input::WorldToScreen({2.5f, -1});
  engine::Input::Inject(engine::PointerEvent{engine::PointerPhase::Move, screen});
  Step();
  engine::Vec3 world = InputController::GetMousePosition();
  EXPECT_NEAR(world.x, 2.5f, 1e-3f);
  EXPECT_NEAR(world.y, -1, 1e-3f);
  EXPECT_FLOAT_EQ(world.z, 0);
  EXPECT_FALSE(InputController::IsMouseOverGUI());

  engine::GameObject* canvas = Make("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto* rect = canvas->AddComponent<engine::RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  engine::GameObject* panel = Make("Panel", canvas->transform());
  // Anchors from 0 to 1 with no extra size stretch the panel over the whole canvas. The pointer
  // has not moved, so the panel alone turns the answer to true.
  auto* panelRect = panel->AddComponent<engine::RectTransform>();
  panelRect->anchorMin = {0, 0};
  panelRect->anchorMax = {1, 1};
  panelRect->sizeDelta = {0, 0};
  panel->AddComponent<engine::Image>();
  Step();
  EXPECT_TRUE(InputController::IsMouseOverGUI());
}

TEST_F(LevelInputTest, CameraTakesTheConfiguredSizeUnlessOverridden) {
  auto* config = Make("Config")->AddComponent<GameConfig>();
  config->cameraSize = 6.5f;
  // The overriding controller has to be tested first: once the plain one has run, the size is 6.5
  // and the kept value of 4 could no longer be seen.
  auto* overridden = Make("Keep")->AddComponent<CameraController>();
  overridden->isOverride = true;
  camera_->orthographicSize = 4;
  Step();
  EXPECT_FLOAT_EQ(camera_->orthographicSize, 4);
  Make("Apply")->AddComponent<CameraController>();
  Step();
  EXPECT_FLOAT_EQ(camera_->orthographicSize, 6.5f);
}

}  // namespace
