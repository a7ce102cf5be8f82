/*
 * Renders a rig headlessly and checks single pixels of the resulting frame. The fixture builds a
 * scene with a camera and one skeleton object; a test then poses the skeleton or changes its
 * object, draws, and reads colours back at world positions that the camera turns into screen
 * pixels. Bone edits are followed by a world transform update before the frame is drawn, and a
 * pixel read shows the last frame drawn.
 */
#include <cmath>

#include "AnimContent.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

using namespace engine;

namespace {

constexpr Color kBackground{0, 0, 0.5f, 1};

// Alpha is not compared. The tolerance of 0.03 is about 7 steps of an 8-bit channel, so rounding
// in the frame buffer does not fail a test.
bool Near(Color a, Color b, float tol = 0.03f) {
  return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

class SkeletonRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsole(false);
    scene = engine.Scenes().CreateScene("Test");
    ASSERT_TRUE(render.Init({.headless = true}));
    GameObject* cam = GameObject::Create("Main Camera", nullptr, scene);
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 2.5f;  // 1.4 units either side
    camera->backgroundColor = kBackground;
    rig = GameObject::Create("Rig", nullptr, scene);
    view = rig->AddComponent<SkeletonAnimation>();
    // The data name and skin are set before Initialize, which builds the skeleton from them.
    view->skeletonDataName = "Door";
    view->initialSkin = "Wizard";
    view->Initialize(false);
    rig->AddComponent<SkeletonRenderer>();
  }
  Color At(Vec2 world) { return render.ReadPixel(camera->WorldToScreenPoint(Vec3(world)).xy()); }

  // Declared ahead of render, which refers to a system inside it; members are initialised in
  // declaration order.
  Engine engine{EngineOptions{.contentRoot = anim_test::ContentFolder(), .seed = 7}};
  RenderSystem& render = engine.System<RenderSystem>();
  Scene* scene = nullptr;
  Camera* camera = nullptr;
  GameObject* rig = nullptr;
  SkeletonAnimation* view = nullptr;
};

TEST_F(SkeletonRendererTest, DrawsSlotsInOrderUnderTheirBones) {
  engine.Step(1.f / 60.f);
  EXPECT_TRUE(Near(At({-0.1f, -0.1f}), {0x80 / 255.f, 0, 0x80 / 255.f, 1}));  // body, Wizard shirt
  EXPECT_TRUE(Near(At({0.1f, 0.05f}), {1, 1, 0, 1}));                         // hat drawn over the body
  EXPECT_TRUE(Near(At({1, 0}), Color::White()));  // arm 1 unit along the body bone
  EXPECT_TRUE(Near(At({0.5f, 0.5f}), kBackground));
}

TEST_F(SkeletonRendererTest, FollowsBonesFlipAndAlpha) {
  // The arm sits one unit along the body bone, so a quarter turn moves it from (1, 0) to (0, 1).
  view->Skeleton()->FindBone("body")->rotation = 90;
  view->Skeleton()->UpdateWorldTransform();
  render.DrawFrame();
  EXPECT_TRUE(Near(At({0, 1}), Color::White()));
  EXPECT_TRUE(Near(At({1, 0}), kBackground));

  // Back to the setup pose first, so that the mirrored scale alone accounts for the arm moving
  // from x 1 to x -1.
  view->Skeleton()->SetToSetupPose();
  view->Skeleton()->UpdateWorldTransform();
  rig->transform()->SetLocalScale({-1, 1, 1});
  render.DrawFrame();
  EXPECT_TRUE(Near(At({-1, 0}), Color::White()));
  EXPECT_TRUE(Near(At({1, 0}), kBackground));

  view->SetAlpha(0);
  render.DrawFrame();
  EXPECT_TRUE(Near(At({-1, 0}), kBackground));
  // The mirror image of (-0.1, -0.1), a point on the body, so the body has to vanish as well as
  // the arm.
  EXPECT_TRUE(Near(At({0.1f, -0.1f}), kBackground));
}

}  // namespace
