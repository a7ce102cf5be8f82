/*
 * Flattens a canvas's object tree into a list of graphics and paints it from an overlay callback
 * of the render system. Walk descends the hierarchy, carrying placement, clip and group state by
 * value. Collect returns its output, which Draw paints front to back in list order and the event
 * system hit-tests in reverse. Enabling puts the canvas in a shared registry and, when a render
 * system exists, in its overlays; disabling or destroying takes it out of both.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// A function-local static is built on first use, so it does not depend on initialisation order
// between source files. It holds raw pointers, hence the removal in both OnDisable and OnDestroy.
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> all;
  return all;
}

// Passed by value down the tree, so what one child changes never reaches its siblings. The clip
// has meaning only while clipped is true.
struct WalkState {
  Affine2 toCanvas;
  bool clipped = false;
  Rect clip;
  float alpha = 1;
  bool blocks = true;
  bool interactable = true;
};

// Disjoint rectangles give an empty size, not a negative one: spans 0..10 and 20..30 make x0 = 20
// and x1 = 10, so the width becomes 0.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Axis-aligned box around the four transformed corners. A rotated mask therefore clips to a larger
// upright box: a 100 by 100 square turned 45 degrees gives about 141 by 141.
Rect Bounds(const Affine2& m, const Rect& r) {
  Vec2 pts[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                 m.Apply({r.x + r.width, r.y + r.height})};
  float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
  for (auto& p : pts) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void Walk(GameObject* g, WalkState st, bool isRoot, std::vector<CanvasEntry>& out) {
  if (!g->ActiveInHierarchy()) return;
  // The root's own matrix is left out, since canvas units are defined as the root's local units.
  if (!isRoot) st.toCanvas = st.toCanvas * g->transform()->LocalMatrix();
  if (auto* group = g->GetComponent<CanvasGroup>(); group && group->Enabled()) {
    // A group at 0.5 under another at 0.5 yields 0.25, or 0.5 when it ignores its parents.
    st.alpha = group->ignoreParentGroups ? group->alpha : st.alpha * group->alpha;
    st.blocks = st.blocks && group->blocksRaycasts;
    st.interactable = st.interactable && group->interactable;
  }
  // An object's own graphics are added before its children's, which puts parents underneath and
  // later siblings on top.
  for (auto& c : g->Components())
    if (ComponentIndex::Is<Graphic>(c.get()) && c->Enabled())
      out.push_back({static_cast<Graphic*>(c.get()), st.toCanvas, st.clipped, st.clip, st.alpha, st.blocks,
                     st.interactable});
  // Comes after this object's graphics were added, so a mask clips its descendants but not the
  // graphics beside it. Nested masks narrow the clip to their overlap.
  if (auto* mask = g->GetComponent<RectMask2D>(); mask && mask->Enabled())
    if (auto* rt = g->GetComponent<RectTransform>()) {
      Rect r = Bounds(st.toCanvas, rt->GetRect());
      st.clip = st.clipped ? Intersect(st.clip, r) : r;
      st.clipped = true;
    }
  Transform::IterationGuard guard(*g->transform());
  for (Transform* child : g->transform()->Children()) Walk(child->gameObject(), st, false, out);
}

}  // namespace

void Canvas::Awake() {
  auto* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) rt = gameObject()->AddComponent<RectTransform>();
  rt->sizeDelta = referenceResolution;
}

void Canvas::OnEnable() { Register(); }
void Canvas::OnDisable() { Unregister(); }
void Canvas::OnDestroy() { Unregister(); }

void Canvas::Register() {
  // The search keeps the canvas from being listed twice when Register runs again.
  if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
  Engine* e = Engine::TryCurrent();
  // A token of 0 means no overlay is held; a non-zero one stops a second overlay for the same
  // canvas.
  if (!e || overlayToken_) return;
  if (auto* rs = e->FindSystem<RenderSystem>()) {
    Ref<Canvas> self = this;
    // Remembered so that Draw can notice a later change of sortingOrder.
    registeredOrder_ = sortingOrder;
    overlayToken_ = rs->AddOverlay(
        [self](Painter& p) {
          if (Canvas* c = self.Get()) c->Draw(p);
        },
        static_cast<int>(DrawKey()));
  }
}

// Can be repeated: OnDestroy after OnDisable finds no registry entry and a token of 0, and does
// nothing.
void Canvas::Unregister() {
  std::erase(Registry(), this);
  if (!overlayToken_) return;
  if (Engine* e = Engine::TryCurrent())
    if (auto* rs = e->FindSystem<RenderSystem>()) rs->RemoveOverlay(overlayToken_);
  overlayToken_ = 0;
}

// A camera-space canvas with order 5 gets -99995 and stays below an overlay one with order 0. The
// separation holds while sorting orders differ by less than 100000.
long long Canvas::DrawKey() const {
  // Camera-space canvases draw under overlay canvases; then by sorting order.
  return (renderMode == RenderMode::ScreenSpaceCamera ? -100000 : 0) + sortingOrder;
}

// On a 1080 by 2400 screen with the default reference, the scale is 1.25 and the rect is 864 by
// 1920 starting at (-432, -960). The height matches the reference; the width follows the screen's
// shape.
Rect Canvas::CanvasRect() const {
  Vec2 screen = Camera::ScreenSize();
  float s = ScaleFactor();
  float w = screen.x / s, h = screen.y / s;
  return {-w / 2, -h / 2, w, h};
}

// Needs a non-zero reference height and screen height, because CanvasRect divides by the result.
float Canvas::ScaleFactor() const {
  Vec2 screen = Camera::ScreenSize();
  return screen.y / referenceResolution.y;
}

// Scales first, then moves canvas (0, 0) to the screen centre: at 1080 by 2400, canvas y 960
// becomes 960 * 1.25 + 1200 = 2400.
Affine2 Canvas::CanvasToScreenMatrix() const {
  Vec2 screen = Camera::ScreenSize();
  float s = ScaleFactor();
  return Affine2{s, 0, 0, s, screen.x / 2, screen.y / 2};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const { return CanvasToScreenMatrix().Inverse().Apply(screen); }
Vec2 Canvas::CanvasToScreen(Vec2 canvas) const { return CanvasToScreenMatrix().Apply(canvas); }

std::vector<CanvasEntry> Canvas::Collect() const {
  std::vector<CanvasEntry> out;
  WalkState st;
  Walk(gameObject(), st, true, out);
  return out;
}

void Canvas::Draw(Painter& painter) {
  if (!IsActiveAndEnabled()) return;
  if (registeredOrder_ != sortingOrder) {
    // Sorting order changed at run time: re-register to move in the overlay order.
    Unregister();
    Register();
  }
  Affine2 toScreen = CanvasToScreenMatrix();
  for (const CanvasEntry& e : Collect()) {
    Graphic* g = e.graphic.Get();
    auto* rt = g ? g->GetRectTransform() : nullptr;
    // Fully faded graphics are skipped only for painting; hit testing does not look at alpha.
    if (!rt || e.alpha <= 0) continue;
    // The clip is in canvas units, so it is pushed under the canvas transform alone, without the
    // graphic's own placement.
    if (e.clipped) {
      painter.PushTransform(toScreen);
      painter.PushClipRect(e.clip);
      painter.PopTransform();
    }
    painter.PushTransform(toScreen * e.toCanvas);
    g->DrawWithEffects(painter, rt->GetRect(), e.alpha);
    painter.PopTransform();
    if (e.clipped) painter.PopClip();
  }
}

std::vector<Canvas*> Canvas::AllEnabled() {
  std::vector<Canvas*> out;
  for (Canvas* c : Registry())
    if (c->IsActiveAndEnabled()) out.push_back(c);
  // Stable, so canvases with equal keys keep their registration order.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->DrawKey() < b->DrawKey(); });
  return out;
}

static const bool kRegistered = ComponentType<Canvas>("Canvas")
                                    .Field("renderMode", &Canvas::renderMode)
                                    .Field("sortingOrder", &Canvas::sortingOrder)
                                    .Field("worldCamera", &Canvas::worldCamera)
                                    .Field("referenceResolution", &Canvas::referenceResolution)
                                    .Register();
static const bool kGroup = ComponentType<CanvasGroup>("CanvasGroup")
                               .Field("alpha", &CanvasGroup::alpha)
                               .Field("interactable", &CanvasGroup::interactable)
                               .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
                               .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
                               .Register();
static const bool kMask = ComponentType<RectMask2D>("RectMask2D").Register();

}  // namespace engine
