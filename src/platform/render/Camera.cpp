/*
 * Keeps a list of the cameras that exist, joined in the constructor and left in the destructor,
 * and picks the enabled ones and the main one from it. Point conversions rest on one matrix,
 * rebuilt on each call from the screen size, the object's position and orthographicSize, so a
 * moved camera counts at once. Screen to world takes the inverse, and the viewport methods scale
 * by the screen size.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/engine/ColorPalette.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/render/RenderSystem.h"

namespace engine {
namespace {
std::vector<Camera*>& Live() {
  // Built on first use, so it exists before the first camera joins, whatever the order of static
  // initialisation.
  static std::vector<Camera*> list;
  return list;
}
uint64_t g_nextCreation = 1;
}  // namespace

Camera::Camera()
    : backgroundColor(ColorPalette::Find("cameraBackground").value_or(Color::Black())),
      creation_(g_nextCreation++) {
  Live().push_back(this);
}

Camera::~Camera() { std::erase(Live(), this); }

std::vector<Camera*> Camera::AllEnabled() {
  std::vector<Camera*> out;
  // A camera awaiting destruction stays listed until its destructor runs, so it has to be filtered
  // out here.
  for (Camera* c : Live())
    if (c->IsActiveAndEnabled() && !c->IsDestroyPending()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) {
    return a->depth != b->depth ? a->depth < b->depth : a->creation_ < b->creation_;
  });
  return out;
}

Camera* Camera::Main() {
  Camera* first = nullptr;
  for (Camera* c : Live()) {
    if (!c->IsActiveAndEnabled() || c->IsDestroyPending()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    // Cameras join in creation order and erasing keeps that order, so the fallback is the oldest
    // usable one.
    if (!first) first = c;
  }
  return first;
}

Vec2 Camera::ScreenSize() {
  if (Engine* e = Engine::TryCurrent()) {
    if (auto* rs = e->FindSystem<RenderSystem>(); rs && rs->IsReady()) return rs->ScreenSize();
    return {float(e->Options().width), float(e->Options().height)};
  }
  return {540, 960};
}

float Camera::Aspect() const {
  Vec2 s = ScreenSize();
  return s.y > 0 ? s.x / s.y : 1.f;
}

Affine2 Camera::WorldToScreen() const {
  Vec2 s = ScreenSize();
  Vec2 c = transform()->Position().xy();
  // Pixels per world unit: 960 pixels high at size 5 gives 960 / 10 = 96. A size of zero or less
  // falls back to 1 instead of dividing by it.
  float ppu = orthographicSize > 0 ? s.y / (2 * orthographicSize) : 1.f;
  // The offset puts the camera's position mid-screen: at x = 2, width 540 and 96 pixels per unit
  // it is 270 - 192 = 78, and 2 * 96 + 78 = 270.
  return {ppu, 0, 0, ppu, s.x * 0.5f - c.x * ppu, s.y * 0.5f - c.y * ppu};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const { return {ScreenToWorld().Apply(screen), 0}; }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  return {WorldToScreen().Apply(world.xy()), world.z - transform()->Position().z};
}

Vec3 Camera::ViewportToWorldPoint(Vec2 v) const {
  Vec2 s = ScreenSize();
  return ScreenToWorldPoint({v.x * s.x, v.y * s.y});
}

Vec2 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec2 s = ScreenSize();
  Vec2 p = WorldToScreen().Apply(world.xy());
  return {s.x > 0 ? p.x / s.x : 0, s.y > 0 ? p.y / s.y : 0};
}

Rect Camera::WorldRect() const {
  Vec2 c = transform()->Position().xy();
  float h = orthographicSize, w = orthographicSize * Aspect();
  return {c.x - w, c.y - h, 2 * w, 2 * h};
}

static const bool kRegistered = ComponentType<Camera>("Camera")
                                    .Field("orthographicSize", &Camera::orthographicSize)
                                    .Field("backgroundColor", &Camera::backgroundColor)
                                    .Field("depth", &Camera::depth)
                                    .Field("clearFlags", &Camera::clearFlags)
                                    .Field("cullingMask", &Camera::cullingMask)
                                    .Field("drawAfterOverlays", &Camera::drawAfterOverlays)
                                    .Register();

}  // namespace engine
