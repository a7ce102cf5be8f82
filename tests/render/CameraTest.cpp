/*
 * Checks the camera's conversions between world, viewport and screen, the choice of the main
 * camera, and the fitting of a 9:16 area into outputs of other shapes. The camera tests use the
 * fixture's camera and target but draw no frame, so changes to size, tag or enabled state must
 * take effect at once. The letterbox tests are plain arithmetic and need no engine.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/Letterbox.h"

namespace engine::test {

using CameraTest = RenderFixture;

TEST_F(CameraTest, WorldAndScreenRoundTrip) {
  camera->transform()->SetPosition({1.5f, -2.f, -10});
  struct Case {
    Vec2 world;
    Vec2 screen;
  };
  // 960 px over 10 units: 96 px per unit; the camera centre is the screen centre (270, 480).
  const Case cases[] = {{{1.5f, -2.f}, {270, 480}},
                        {{1.5f, 3.f}, {270, 960}},
                        {{1.5f - 2.8125f, -7.f}, {0, 0}},
                        {{2.5f, -1.f}, {366, 576}}};
  for (const Case& c : cases) {
    Vec3 s = camera->WorldToScreenPoint(Vec3(c.world));
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    Vec3 w = camera->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4f);
    EXPECT_NEAR(w.y, c.world.y, 1e-4f);
    // The world point lands on the z = 0 plane, not at the camera's own depth of -10.
    EXPECT_EQ(w.z, 0.f);
  }
}

TEST_F(CameraTest, ViewportCornersAndWorldRectFollowSizeAndAspect) {
  // The size is half the visible height, so 4 shows 8 units vertically and 8 * 540 / 960 = 4.5
  // horizontally.
  camera->orthographicSize = 4;
  Vec3 lo = camera->ViewportToWorldPoint({0, 0}), hi = camera->ViewportToWorldPoint({1, 1});
  EXPECT_NEAR(hi.y - lo.y, 8.f, 1e-4f);
  EXPECT_NEAR(hi.x - lo.x, 8.f * 540 / 960, 1e-4f);
  Rect r = camera->WorldRect();
  EXPECT_NEAR(r.x, lo.x, 1e-4f);
  EXPECT_NEAR(r.height, 8.f, 1e-4f);
  Vec2 v = camera->WorldToViewportPoint({0, 0, 0});
  EXPECT_NEAR(v.x, 0.5f, 1e-5f);
  EXPECT_NEAR(v.y, 0.5f, 1e-5f);
}

TEST_F(CameraTest, MainPrefersTagThenFirstEnabled) {
  GameObject* other = GameObject::Create("Other", nullptr, scene);
  Camera* second = other->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), camera);
  camera->gameObject()->SetTag("Untagged");
  EXPECT_EQ(Camera::Main(), camera);  // first created
  camera->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::Main(), second);
  second->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(LetterboxTest, FitsNineBySixteenCentred) {
  struct Case {
    int w, h;
    SDL_Rect expect;
  };
  // At 1920x1080 the full height is used: 1080 * 9 / 16 = 607.5 is cut to 607, and half of the
  // remaining 1313 gives x = 656. A width of 0 yields an empty rectangle.
  const Case cases[] = {{540, 960, {0, 0, 540, 960}},
                        {1080, 960, {270, 0, 540, 960}},  // wide: bars left and right
                        {540, 1200, {0, 120, 540, 960}},  // tall: bars top and bottom
                        {1920, 1080, {656, 0, 607, 1080}},
                        {0, 100, {0, 0, 0, 0}}};
  for (const Case& c : cases) {
    SDL_Rect r = Letterbox::Fit(c.w, c.h, 9, 16);
    EXPECT_EQ(r.x, c.expect.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.expect.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.w, c.expect.w) << c.w << "x" << c.h;
    EXPECT_EQ(r.h, c.expect.h) << c.w << "x" << c.h;
  }
}

TEST(LetterboxTest, OutputAndScreenPointsInvert) {
  // Output y grows downwards and screen y upwards, so a conversion shifts by the area's corner and
  // flips y.
  SDL_Rect area{270, 0, 540, 960};
  Vec2 s = Letterbox::OutputToScreen({270, 960}, area);  // bottom-left of the game area
  EXPECT_EQ(s, Vec2(0, 0));
  s = Letterbox::OutputToScreen({810, 0}, area);
  EXPECT_EQ(s, Vec2(540, 960));
  // x is 270 + 100 = 370, and y is 960 - 200 = 760.
  EXPECT_EQ(Letterbox::ScreenToOutput({100, 200}, area), Vec2(370, 760));
}

}  // namespace engine::test
