/*
 * Draws small scenes into the headless target and reads single pixels back to check shapes,
 * sorting, masks, cameras, overlays and text. A test sets up its components, calls Frame, then
 * samples; a change made after Frame shows up only once another frame is drawn. WorldPixel goes
 * through the fixture's camera, while ReadPixel takes screen pixels directly. Other tests push
 * events into SDL's queue for the next frame to pick up, load a shape from JSON, reread a saved
 * screenshot, and inspect the window icon, which needs no engine.
 */
#include "platform/render/RenderSystem.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "RenderFixture.h"
#include "platform/engine/ColorPalette.h"
#include "platform/engine/ContentLoader.h"
#include "platform/render/Painter.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/TextMesh.h"

namespace engine::test {

namespace {
constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kYellow{1, 1, 0, 1};
}

class RenderSystemTest : public RenderFixture {
 protected:
  // Sets only the kind, place and fill. The caller gives the returned component its size, radius
  // or points before the next Frame.
  ShapeRenderer* Shape(ShapeKind kind, Vec2 pos, Color fill, Transform* parent = nullptr) {
    GameObject* g = GameObject::Create("Shape", parent, scene);
    g->transform()->SetPosition(Vec3(pos));
    auto* s = g->AddComponent<ShapeRenderer>();
    s->kind = kind;
    s->fillColor = fill;
    return s;
  }
};

TEST_F(RenderSystemTest, ShapesLandWhereTheCameraSeesThem) {
  auto* circle = Shape(ShapeKind::Circle, {-1.5f, 2}, kRed);
  circle->radius = 0.5f;
  auto* rect = Shape(ShapeKind::RoundedRect, {1, -2}, kGreen);
  rect->size = {2, 1};
  rect->cornerRadius = 0.3f;
  auto* ring = Shape(ShapeKind::Ring, {0, 0}, kYellow);
  ring->radius = 1;
  ring->lineWidth = 0.2f;
  Frame();

  EXPECT_TRUE(Near(WorldPixel({-1.5f, 2}), kRed));
  // With a radius of 0.5, the sample 0.4 from the centre is inside and the one at 0.6 is outside.
  EXPECT_TRUE(Near(WorldPixel({-1.5f + 0.4f, 2}), kRed));
  EXPECT_TRUE(Near(WorldPixel({-1.5f + 0.6f, 2}), kBackground));
  // The rectangle covers x 0 to 2 and y -2.5 to -1.5. Its upper right corner arc is centred at
  // (1.7, -1.8); the point (1.98, -1.52) lies about 0.4 from there, beyond the 0.3 radius.
  EXPECT_TRUE(Near(WorldPixel({1.9f, -2.f}), kGreen));
  // The rounded corner is cut away; the straight edge next to it is not.
  EXPECT_TRUE(Near(WorldPixel({1.98f, -1.52f}), kBackground));
  EXPECT_TRUE(Near(WorldPixel({1.5f, -1.55f}), kGreen));
  EXPECT_TRUE(Near(WorldPixel({0.9f, 0}), kYellow));
  EXPECT_TRUE(Near(WorldPixel({0, 0}), kBackground));  // the ring's hole
  EXPECT_TRUE(Near(WorldPixel({2.5f, 4.5f}), kBackground));
  // One draw per shape; clearing the background is not counted.
  EXPECT_EQ(render.LastDrawCount(), 3);
}

TEST_F(RenderSystemTest, EdgesAreAntiAliased) {
  auto* rect = Shape(ShapeKind::Rect, {0, 0}, Color::White());
  // The right edge falls on a pixel centre: that pixel is about half covered.
  rect->size = {2 * 96.5f / 96.f, 2};
  Frame();
  // At 96 pixels per unit the half width is 96.5 pixels, which puts the edge at x = 366.5. The
  // background has no red, so the red channel directly measures how much of the pixel is covered.
  Color edge = render.ReadPixel({270 + 96 + 0.5f, 480});
  EXPECT_GT(edge.r, 0.2f);
  EXPECT_LT(edge.r, 0.8f);
  EXPECT_TRUE(Near(render.ReadPixel({270 + 90.5f, 480}), Color::White()));
}

TEST_F(RenderSystemTest, GradientRunsFromFillToSecondColour) {
  auto* rect = Shape(ShapeKind::Rect, {0, 0}, kRed);
  rect->size = {4, 4};
  rect->useGradient = true;
  rect->gradientColor = kGreen;  // vertical: bottom red, top green
  Frame();
  // The samples at 1.9 sit just inside the edges at 2. The lower one is 0.1 / 4 = 2.5% of the way
  // up, so it is still almost pure red.
  Color bottom = WorldPixel({0, -1.9f}), top = WorldPixel({0, 1.9f}), mid = WorldPixel({0, 0});
  EXPECT_GT(bottom.r, 0.9f);
  EXPECT_GT(top.g, 0.9f);
  EXPECT_NEAR(mid.r, 0.5f, 0.06f);
  EXPECT_NEAR(mid.g, 0.5f, 0.06f);
}

TEST_F(RenderSystemTest, SortsByLayerThenOrderThenDepthThenCreation) {
  struct Case {
    const char* layerA;
    int orderA;
    float zA;
    const char* layerB;
    int orderB;
    float zB;
    bool aOnTop;
  };
  // Shape a is red and created first, so b wins a complete tie. The Effects and Props rows give
  // the winner the lower order, which shows that the layer is compared before the order.
  const Case cases[] = {
      {"Effects", 0, 0, "Background", 5, 0, true}, {"Default", 1, 0, "Default", 0, 0, true},
      {"Default", 0, -1, "Default", 0, 1, true},  // nearer (smaller z) on top
      {"Default", 0, 0, "Default", 0, 0, false},  // tie: later created on top
      {"Props", -3, 0, "Default", 9, 0, true},
  };
  for (const Case& c : cases) {
    auto* a = Shape(ShapeKind::Circle, {0, 0}, kRed);
    auto* b = Shape(ShapeKind::Circle, {0, 0}, kGreen);
    a->sortingLayerName = c.layerA;
    a->sortingOrder = c.orderA;
    a->transform()->SetPosition({0, 0, c.zA});
    b->sortingLayerName = c.layerB;
    b->sortingOrder = c.orderB;
    b->transform()->SetPosition({0, 0, c.zB});
    Frame();
    EXPECT_TRUE(Near(WorldPixel({0, 0}), c.aOnTop ? kRed : kGreen))
        << c.layerA << c.orderA << " vs " << c.layerB;
    // Both shapes go, and a frame passes, before the next pair is made; a leftover on a high layer
    // such as Effects would cover the new shapes.
    Destroy(a->gameObject());
    Destroy(b->gameObject());
    Frame();
  }
}

TEST_F(RenderSystemTest, TintAlphaAndNegativeScale) {
  auto* s = Shape(ShapeKind::Polygon, {0, 0}, Color::White());
  s->points = {{0, 0}, {1, 0}, {0, 1}};  // right triangle in the +x half
  // The tint multiplies the white fill, and its alpha then blends over the background: red is 1 *
  // 0.5, blue is 0.5 * 0.5 = 0.25.
  s->color = Color{1, 0, 0, 0.5f};
  Frame();
  Color half = WorldPixel({0.2f, 0.2f});
  EXPECT_NEAR(half.r, 0.5f, 0.03f);
  EXPECT_NEAR(half.b, 0.25f, 0.03f);  // half of the background's blue shows through
  s->color = Color::White();
  // Mirroring also reverses the winding of the points, and the triangle must still be filled.
  s->transform()->SetLocalScale({-1, 1, 1});
  Frame();
  EXPECT_TRUE(Near(WorldPixel({-0.2f, 0.2f}), Color::White()));
  EXPECT_TRUE(Near(WorldPixel({0.2f, 0.2f}), kBackground));
}

TEST_F(RenderSystemTest, ConcavePolygonLeavesItsNotchEmpty) {
  auto* s = Shape(ShapeKind::Polygon, {0, 0}, kGreen);
  s->points = {{-2, -2}, {2, -2}, {2, 2}, {0, 0}, {-2, 2}};  // a notch from the top
  s->outlineWidth = 0.1f;
  s->outlineColor = kRed;
  Frame();
  // The notch is the region above y = |x|: (0, 1) lies in it, while (1.8, 1) is below the line and
  // stays filled.
  EXPECT_TRUE(Near(WorldPixel({0, -1}), kGreen));
  EXPECT_TRUE(Near(WorldPixel({0, 1}), kBackground));
  EXPECT_TRUE(Near(WorldPixel({1.8f, 1.f}), kGreen));
  EXPECT_TRUE(Near(WorldPixel({0, -2}), kRed));  // outline on the bottom edge
}

TEST_F(RenderSystemTest, WorldTextDrawsGlyphPixelsInItsTagColour) {
  GameObject* g = GameObject::Create("Counter", nullptr, scene);
  auto* t = g->AddComponent<TextMesh>();
  t->text = "<color=#FF0000>MMMM</color>\n<color=#00FF00>MMMM</color>";
  t->fontSize = 1;
  Frame();
  // Counts matching samples on a 0.05 grid instead of testing fixed points, because where the
  // strokes fall depends on the font. Each half holds roughly 60 by 18 samples, so 50 matches ask
  // for only a small part of it.
  auto countNear = [&](Vec2 lo, Vec2 hi, Color c) {
    int n = 0;
    for (float x = lo.x; x < hi.x; x += 0.05f)
      for (float y = lo.y; y < hi.y; y += 0.05f) n += Near(WorldPixel({x, y}), c, 0.1f);
    return n;
  };
  EXPECT_GT(countNear({-1.5f, 0.1f}, {1.5f, 1.f}, kRed), 50);      // upper line red
  EXPECT_GT(countNear({-1.5f, -1.f}, {1.5f, -0.1f}, kGreen), 50);  // lower line green
  // No red in the lower half shows that the first colour ended at its closing tag.
  EXPECT_EQ(countNear({-1.5f, -1.f}, {1.5f, -0.1f}, kRed), 0);
  Rect b = t->Bounds();
  EXPECT_GT(b.width, 2.f);
  // The text block is centred on its object, which is why the two lines can be sampled on either
  // side of y = 0.
  EXPECT_NEAR(b.Center().y, 0, 0.05f);
}

TEST_F(RenderSystemTest, MaskClipsChildrenAndHidesThemWhenInactive) {
  GameObject* maskObj = GameObject::Create("Mask", nullptr, scene);
  auto* mask = maskObj->AddComponent<SpriteMask>();
  mask->size = {1, 1};
  // Being a child of the mask is enough to be clipped by it; the mask field is not set here. The
  // mask reaches 0.5 from the centre, so 0.4 shows and 0.8 does not, although the shape itself
  // extends to 1.5.
  auto* s = Shape(ShapeKind::Rect, {0, 0}, kRed, maskObj->transform());
  s->size = {3, 3};
  Frame();
  EXPECT_TRUE(Near(WorldPixel({0.4f, 0.4f}), kRed));
  EXPECT_TRUE(Near(WorldPixel({0.8f, 0}), kBackground));
  // Opting out lifts the clipping even though the shape is still the mask's child.
  s->maskInteraction = MaskInteraction::None;
  Frame();
  EXPECT_TRUE(Near(WorldPixel({0.8f, 0}), kRed));
  // A sibling that names the mask: hidden while the mask is disabled.
  auto* named = Shape(ShapeKind::Rect, {0, 3}, kGreen);
  named->mask = mask;
  named->size = {3, 3};
  mask->SetEnabled(false);
  Frame();
  EXPECT_TRUE(Near(WorldPixel({0, 3}), kBackground));
}

TEST_F(RenderSystemTest, CullingMaskDepthAndClearFlags) {
  auto* s = Shape(ShapeKind::Circle, {0, 0}, kRed);
  s->gameObject()->SetLayer(5);
  GameObject* second = GameObject::Create("Overlay Camera", nullptr, scene);
  auto* cam2 = second->AddComponent<Camera>();
  cam2->depth = 1;
  cam2->clearFlags = CameraClearFlags::Nothing;
  // The two culling masks are complements, so the circle on layer 5 reaches only the second camera
  // and the rectangle only the first.
  cam2->cullingMask = 1 << 5;
  camera->cullingMask = ~(1 << 5);
  auto* g = Shape(ShapeKind::Rect, {2, 0}, kGreen);
  Frame();
  EXPECT_TRUE(Near(WorldPixel({0, 0}), kRed));    // drawn by the second camera only
  EXPECT_TRUE(Near(WorldPixel({2, 0}), kGreen));  // the first camera's pixels survive
  // The second camera has the greater depth and draws later, so once it clears to a colour it
  // wipes out what the first one drew.
  cam2->clearFlags = CameraClearFlags::SolidColor;
  cam2->backgroundColor = kYellow;
  Frame();
  EXPECT_TRUE(Near(WorldPixel({2, 0}), kYellow));
  (void)g;
}

TEST_F(RenderSystemTest, OverlaysDrawInScreenPixelsByOrderOverTheWorld) {
  // Larger than the visible area, so red shows wherever no overlay covers it.
  Shape(ShapeKind::Rect, {0, 0}, kRed)->size = {20, 20};
  // Added before the overlay of order 1, so it ends up on top because of its order and not because
  // it was added last.
  render.AddOverlay([](Painter& p) { p.FillRect({0, 0, 100, 100}, Paint::Solid(kYellow)); }, 2);
  int low = render.AddOverlay([](Painter& p) { p.FillRect({0, 0, 200, 50}, Paint::Solid(kGreen)); }, 1);
  Frame();
  EXPECT_TRUE(Near(render.ReadPixel({10, 10}), kYellow));  // order 2 over order 1
  EXPECT_TRUE(Near(render.ReadPixel({150, 10}), kGreen));
  EXPECT_TRUE(Near(render.ReadPixel({300, 300}), kRed));
  render.RemoveOverlay(low);
  Frame();
  EXPECT_TRUE(Near(render.ReadPixel({150, 10}), kRed));
}

TEST_F(RenderSystemTest, CameraOverlaySortsAmongItsRenderers) {
  auto* front = Shape(ShapeKind::Rect, {0, 0}, kRed);
  front->sortingOrder = 5;
  // This overlay covers the whole screen, but its order 3 is below the red rectangle's 5, so green
  // shows only where the rectangle does not reach.
  render.AddCameraOverlay(
      camera,
      [](Painter& p) {
        p.FillRect({0, 0, 540, 960}, Paint::Solid(kGreen));
      },
      "Default", 3);
  Frame();
  EXPECT_TRUE(Near(WorldPixel({0, 0}), kRed));
  EXPECT_TRUE(Near(WorldPixel({2, 2}), kGreen));
}

TEST_F(RenderSystemTest, DrawingOffLeavesTheTargetUntouched) {
  Shape(ShapeKind::Circle, {0, 0}, kRed);
  render.SetDrawing(false);
  Frame();
  // The background colour has an alpha of 1, so an alpha of 0 shows that the target was not even
  // cleared.
  EXPECT_EQ(render.ReadPixel({270, 480}).a, 0.f);
  render.SetDrawing(true);
  Frame();
  EXPECT_TRUE(Near(render.ReadPixel({270, 480}), kRed));
}

TEST_F(RenderSystemTest, ScreenshotIsAReadablePngOfTheFrame) {
  Shape(ShapeKind::Circle, {0, 0}, kRed);
  Frame();
  // The process id keeps test runs in parallel processes from writing to the same file.
  std::string path = (std::filesystem::temp_directory_path() /
                      ("pinpath_render_shot_" + std::to_string(::getpid()) + ".png"))
                         .string();
  // Removing a leftover ensures that the image loaded below was written by this call.
  std::filesystem::remove(path);
  ASSERT_TRUE(render.SaveScreenshot(path));
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 540);
  EXPECT_EQ(png->h, 960);
  // Converted to a known 32-bit format, because the pixel lookup below reads the surface as Uint32
  // values whatever layout the loader chose.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ABGR8888, 0);
  auto px = [&](int x, int y) {
    Uint8 r, g, b, a;
    // The pitch is the row length in bytes, so a quarter of it is the row length in pixels,
    // including any padding.
    SDL_GetRGBA(static_cast<Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x], rgba->format, &r, &g, &b, &a);
    return Color{r / 255.f, g / 255.f, b / 255.f, 1};
  };
  EXPECT_TRUE(Near(px(270, 480), kRed));
  EXPECT_TRUE(Near(px(10, 10), kBackground));
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
  std::filesystem::remove(path);
  // A path whose directory does not exist is reported through the return value.
  EXPECT_FALSE(render.SaveScreenshot("/nonexistent-dir/x.png"));
}

TEST_F(RenderSystemTest, QuitEventRequestsEngineQuitAndEventsAreShared) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  // The event waits in SDL's queue until the next Frame collects it.
  SDL_PushEvent(&e);
  Frame();
  EXPECT_TRUE(engine.QuitRequested());
  // Collected events stay readable until the following frame replaces them, so other code can look
  // at them after the render system has.
  ASSERT_EQ(render.FrameEvents().size(), 1u);
  EXPECT_EQ(render.FrameEvents()[0].type, SDL_QUIT);
  Frame();
  EXPECT_TRUE(render.FrameEvents().empty());
}

TEST_F(RenderSystemTest, ShapesLoadFromContentWithPaletteColours) {
  auto doc = nlohmann::json::parse(R"({"objects":[{"id":1,"name":"Wall","transform":{"position":[0,1]},
    "components":[{"type":"ShapeRenderer","kind":1,"size":[2,1],"fillColor":"@wall",
    "sortingLayerName":"Props","outlineWidth":0.06,"outlineColor":"@wallOutline"}]}]})");
  auto objs = ContentLoader::LoadJson(doc, "fixture", *scene, nullptr);
  // Loading and waking are separate steps; the objects are woken here, before a frame draws them.
  engine.Wake(objs);
  auto* s = objs[0]->GetComponent<ShapeRenderer>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->sortingLayerName, "Props");
  // The @ prefix makes the value a palette lookup. Comparing with the palette instead of fixed
  // numbers lets the colour change without breaking the test.
  EXPECT_EQ(s->fillColor, ColorPalette::Get("wall"));
  Frame();
  EXPECT_TRUE(Near(WorldPixel({0, 1}), ColorPalette::Get("wall")));
}

}  // namespace engine::test

#include "platform/render/WindowIcon.h"

namespace engine::test {

TEST(WindowIconTest, DrawsAnOutlinedTileWithThePinAcrossIt) {
  const WindowIcon::Colors colors{
      .tile = {0.2f, 0.6f, 1, 1}, .pin = {1, 0.8f, 0.2f, 1}, .outline = {0.1f, 0.1f, 0.2f, 1}};
  // The caller owns the returned surface and frees it at the end.
  SDL_Surface* icon = WindowIcon::Draw(64, colors);
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(icon->w, 64);
  auto at = [&](int x, int y) {
    // A pixel packs alpha in the top byte, then red, green and blue: 0x80FF0000 unpacks to full
    // red with an alpha of 128 / 255.
    const Uint32 p = static_cast<const Uint32*>(icon->pixels)[y * icon->pitch / 4 + x];
    return Color{((p >> 16) & 255) / 255.f, ((p >> 8) & 255) / 255.f, (p & 255) / 255.f, (p >> 24) / 255.f};
  };
  // Unlike the fixture's Near, this also compares alpha, so a half transparent pixel of the right
  // colour fails.
  auto near = [](Color a, Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f &&
           std::abs(a.a - b.a) < 0.02f;
  };
  EXPECT_EQ(at(0, 0).a, 0) << "rounded corners stay transparent";
  EXPECT_TRUE(near(at(32, 2), colors.outline)) << "the tile is outlined";
  EXPECT_TRUE(near(at(56, 32), colors.tile));
  EXPECT_TRUE(near(at(29, 35), colors.pin)) << "the pin crosses the middle";
  SDL_FreeSurface(icon);
}

}  // namespace engine::test

namespace engine::test {
namespace {
class PauseProbe : public Component {
 public:
  // Keeps the argument of each call in order, so a single comparison checks both how many calls
  // came and which.
  std::vector<bool> calls;
  void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};
// Queues the event without running anything, so several can pile up for one Frame.
void PushWindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  SDL_PushEvent(&e);
}
}  // namespace

TEST_F(RenderSystemTest, MinimisingPausesTheGameOnceAndRestoringResumesIt) {
  auto* probe = GameObject::Create("Probe", nullptr, scene)->AddComponent<PauseProbe>();
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  // The second minimise arrives in the same frame and must not cause a second pause.
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  Frame();
  // The braces make a list holding one true, so exactly one call is expected.
  EXPECT_EQ(probe->calls, std::vector<bool>{true});
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  Frame();
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);  // a maximised window coming back is no resume
  Frame();
  // The extra parentheses stop the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
}

}  // namespace engine::test
