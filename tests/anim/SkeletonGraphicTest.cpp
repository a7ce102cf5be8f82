#include <cmath>

#include "AnimContent.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {

constexpr Color kBackground{0, 0, 0.5f, 1};
constexpr Color kWizardShirt{0x80 / 255.f, 0, 0x80 / 255.f, 1};

// The Door rig in its Wizard setup pose spans x -0.15..1.04 (body to arm), y -0.2..0.3 (hat).
constexpr Rect kWizardBounds{-0.15f, -0.2f, 1.19f, 0.5f};
// The Basic skin has no hat.
constexpr Rect kBasicBounds{-0.15f, -0.2f, 1.19f, 0.4f};

bool Near(Color a, Color b, float tol = 0.03f) {
  return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

void ExpectRectNear(const Rect& actual, const Rect& expected, float tol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.width, expected.width, tol);
  EXPECT_NEAR(actual.height, expected.height, tol);
}

// The image of a skeleton-space rect under a scale-and-translate map.
Rect Mapped(const Affine2& m, const Rect& r) {
  Vec2 lo = m.Apply({r.x, r.y}), hi = m.Apply({r.x + r.width, r.y + r.height});
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// A 540×960 headless screen showing a 1080×1920 canvas at half scale: canvas (0, 0) is screen
// (270, 480) and one canvas unit is half a pixel.
class SkeletonGraphicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsole(false);
    scene = engine.Scenes().CreateScene("Test");
    ASSERT_TRUE(render.Init({.headless = true}));
    GameObject* cam = GameObject::Create("Main Camera", nullptr, scene);
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = kBackground;
    canvasObject = GameObject::Create("Canvas", nullptr, scene);
    canvasObject->AddComponent<Canvas>();
    view = GameObject::Create("Preview", canvasObject->transform());
    rt = view->AddComponent<RectTransform>();
    rt->sizeDelta = {600, 300};
    anim = view->AddComponent<SkeletonAnimation>();
    anim->skeletonDataName = "Door";
    anim->initialSkin = "Wizard";
    anim->Initialize(false);
    graphic = view->AddComponent<SkeletonGraphic>();
  }
  // Screen pixel of a canvas point.
  Color AtCanvas(Vec2 canvas) { return render.ReadPixel({270 + canvas.x / 2, 480 + canvas.y / 2}); }
  // Screen pixel of a skeleton-space point drawn by the view.
  Color AtSkeleton(Vec2 p) { return AtCanvas(graphic->SkeletonToRect(rt->GetRect()).Apply(p)); }

  Engine engine{EngineOptions{.contentRoot = anim_test::ContentFolder(), .seed = 7}};
  RenderSystem& render = engine.System<RenderSystem>();
  Scene* scene = nullptr;
  GameObject* canvasObject = nullptr;
  GameObject* view = nullptr;
  RectTransform* rt = nullptr;
  SkeletonAnimation* anim = nullptr;
  SkeletonGraphic* graphic = nullptr;
};

TEST_F(SkeletonGraphicTest, FitBoundsAreTheSetupPoseOfTheCurrentSkin) {
  ExpectRectNear(graphic->FitBounds(), kWizardBounds, 1e-4f);
  ASSERT_TRUE(graphic->SetSkin("Basic"));
  ExpectRectNear(graphic->FitBounds(), kBasicBounds, 1e-4f);
  EXPECT_FALSE(graphic->SetSkin("NoSuchSkin"));
  ExpectRectNear(graphic->FitBounds(), kBasicBounds, 1e-4f);

  // Animated poses leave the fit alone: Idle stretches the body to twice its height.
  graphic->State()->SetAnimation(0, "Idle", true);
  engine.RunFrames(50, 0.02f);
  EXPECT_GT(graphic->Skeleton()->FindBone("body")->scaleY, 1.5f);
  ExpectRectNear(graphic->FitBounds(), kBasicBounds, 1e-4f);
}

struct FitCase {
  const char* name;
  Vec2 size;
  float padding;
  SkeletonFit fit;
  Rect expected;  // canvas units, the rect is centred on 0, 0
};

class SkeletonGraphicFitTest : public SkeletonGraphicTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(SkeletonGraphicFitTest, ScalesUniformlyIntoTheRect) {
  const FitCase& c = GetParam();
  rt->sizeDelta = c.size;
  graphic->padding = c.padding;
  graphic->fit = c.fit;
  Affine2 m = graphic->SkeletonToRect(rt->GetRect());
  EXPECT_NEAR(m.a, m.d, 1e-4f);
  EXPECT_FLOAT_EQ(m.b, 0);
  EXPECT_FLOAT_EQ(m.c, 0);
  ExpectRectNear(Mapped(m, kWizardBounds), c.expected, 0.05f);
}

// Width-limited 600×300: scale 600/1.19, height 252.1. Height-limited 600×100: scale 200, width 238.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonGraphicFitTest,
    ::testing::Values(
        FitCase{"WidthLimited", {600, 300}, 0, SkeletonFit::Center, {-300, -126.05f, 600, 252.10f}},
        FitCase{"HeightLimited", {600, 100}, 0, SkeletonFit::Center, {-119, -50, 238, 100}},
        FitCase{"Padded", {600, 140}, 20, SkeletonFit::Center, {-119, -50, 238, 100}},
        FitCase{"StandsOnBottom", {600, 300}, 0, SkeletonFit::Bottom, {-300, -150, 600, 252.10f}},
        FitCase{"PaddedBottom", {640, 300}, 20, SkeletonFit::Bottom, {-300, -130, 600, 252.10f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkeletonGraphicTest, DrawsThePoseInsideItsRect) {
  render.DrawFrame();
  // Width-limited: the body's centre (skeleton 0, 0) sits 0.595 units left of the bounds' centre.
  float s = 600 / 1.19f;
  Vec2 body{(0 - 0.445f) * s, (0 - 0.05f) * s};
  Vec2 arm{(1 - 0.445f) * s, (0 - 0.05f) * s};
  EXPECT_TRUE(Near(AtCanvas({body.x - 0.1f * s, body.y - 0.1f * s}), kWizardShirt));
  EXPECT_TRUE(Near(AtCanvas({body.x + 0.1f * s, body.y + 0.05f * s}), {1, 1, 0, 1}));  // hat over the body
  EXPECT_TRUE(Near(AtCanvas(arm), Color::White()));
  EXPECT_TRUE(Near(AtCanvas({0, 140}), kBackground));  // inside the rect, above the arm
  EXPECT_TRUE(Near(AtCanvas({0, 400}), kBackground));  // outside the rect

  // The view follows the live pose: the arm swings up about the body.
  graphic->Skeleton()->FindBone("body")->rotation = 90;
  graphic->Skeleton()->UpdateWorldTransform();
  render.DrawFrame();
  EXPECT_TRUE(Near(AtSkeleton({0, 1}), Color::White()));
  EXPECT_TRUE(Near(AtSkeleton({1, 0}), kBackground));
}

TEST_F(SkeletonGraphicTest, ColourAndAlphaMultiplyTheSlots) {
  graphic->color = {1, 0, 0, 1};
  render.DrawFrame();
  EXPECT_TRUE(Near(AtSkeleton({1, 0}), {1, 0, 0, 1}));  // white arm tinted red

  graphic->color = Color::White();
  view->AddComponent<CanvasGroup>()->alpha = 0;
  render.DrawFrame();
  EXPECT_TRUE(Near(AtSkeleton({1, 0}), kBackground));

  view->GetComponent<CanvasGroup>()->alpha = 1;
  anim->SetAlpha(0);
  render.DrawFrame();
  EXPECT_TRUE(Near(AtSkeleton({1, 0}), kBackground));
}

TEST_F(SkeletonGraphicTest, AViewAddedAloneDrivesItsOwnSkeletonOnceConfigured) {
  GameObject* lone = GameObject::Create("Lone", canvasObject->transform());
  auto* g = lone->AddComponent<SkeletonGraphic>();
  ASSERT_NE(g->Animation(), nullptr);
  EXPECT_EQ(g->Skeleton(), nullptr);
  EXPECT_EQ(g->FitBounds().width, 0);
  render.DrawFrame();  // nothing to draw, nothing breaks

  g->Animation()->skeletonDataName = "Door";
  g->Animation()->initialAnimation = "Wave";
  g->Initialize(true);
  ASSERT_NE(g->Skeleton(), nullptr);
  ASSERT_NE(g->State(), nullptr);
  ExpectRectNear(g->FitBounds(), kBasicBounds, 1e-4f);
  engine.RunFrames(12, 1.f / 60.f);  // 0.2 s into the wave: the arm rotates
  EXPECT_GT(g->Skeleton()->FindBone("arm")->rotation, 10.f);
}

}  // namespace
