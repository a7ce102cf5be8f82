/*
 * Turns each frame's queued pointer events into flags and a position, then turns those into
 * callbacks on the object under the press. BeginFrame collects events carried over, read from SDL
 * and injected, in that order, and applies them until one would hide a press or release.
 * PointerPhase reads the result, so it has to follow BeginFrame in the same frame: down and up are
 * cleared when the next one begins.
 */
#include "platform/input/InputSystem.h"

#include <SDL.h>

#include <limits>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace engine {
namespace {
constexpr int kIgnoreRaycastLayer = 2;

template <class F>
void ForEachHook(GameObject* g, F&& f) {
  // Copied before any call, because a callback may add or remove components and so disturb the
  // loop. Each one is looked up and tested just before its turn, so one disabled by an earlier
  // callback is skipped.
  std::vector<Ref<Component>> comps;
  for (auto& c : g->Components()) comps.emplace_back(c.get());
  for (auto& r : comps)
    if (Component* c = r.Get(); c && c->IsActiveAndEnabled())
      Engine::Guard("pointer callback", [&] { f(c); });
}
}  // namespace

void InputSystem::BeginFrame() {
  down = up = false;
  pressStarted_ = pressEnded_ = false;
  // The event lists keep their capacity from frame to frame: an idle frame allocates nothing.
  std::vector<PointerEvent>& events = events_;
  events.clear();
  events.swap(carried_);
  if (auto* rs = Engine::Current().FindSystem<RenderSystem>()) {
    for (const SDL_Event& e : rs->FrameEvents()) {
      switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (e.button.button != SDL_BUTTON_LEFT) break;
          events.push_back({e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                            rs->WindowToScreen({float(e.button.x), float(e.button.y)})});
          break;
        case SDL_MOUSEMOTION:
          events.push_back({PointerPhase::Move, rs->WindowToScreen({float(e.motion.x), float(e.motion.y)})});
          break;
        default:
          break;
      }
    }
  }
  events.insert(events.end(), injected_.begin(), injected_.end());
  injected_.clear();
  size_t applied = 0;
  // Down, Up, Down arriving together take three frames: the first applies Down and stops at Up,
  // the second applies Up and stops at Down, the third applies the last Down.
  for (; applied < events.size(); ++applied) {
    const PointerEvent e = events[applied];
    // A press and a release in one frame are split over two frames so both are observed.
    if ((e.phase == PointerPhase::Up && pressStarted_) || (e.phase == PointerPhase::Down && pressEnded_))
      break;
    Apply(e);
  }
  carried_.assign(events.begin() + static_cast<std::ptrdiff_t>(applied), events.end());
}

void InputSystem::Apply(const PointerEvent& e) {
  position = e.screen;
  // A Down while held or an Up without a press only moves the pointer.
  if (e.phase == PointerPhase::Down && !held) {
    held = down = pressStarted_ = true;
  } else if (e.phase == PointerPhase::Up && held) {
    held = false;
    up = pressEnded_ = true;
  }
}

GameObject* InputSystem::HitObject(Vec2 screen) const {
  Camera* cam = Camera::Main();
  if (!cam) return nullptr;
  Vec3 w = cam->ScreenToWorldPoint(screen);
  Vec2 world{w.x, w.y};
  GameObject* best = nullptr;
  float bestZ = std::numeric_limits<float>::max();
  for (Component* c : Engine::Current().ComponentsOfType<Collider2D>()) {
    auto* col = static_cast<Collider2D*>(c);
    if (!col || !col->IsActiveAndEnabled() || col->gameObject()->Layer() == kIgnoreRaycastLayer) continue;
    if (!col->OverlapPoint(world)) continue;
    float z = col->transform()->Position().z;
    // Nearest to the camera wins; on a tie the later one (drawn on top).
    if (z <= bestZ) {
      bestZ = z;
      best = col->gameObject();
    }
  }
  return best;
}

void InputSystem::PointerPhase() {
  if (down) {
    // The target is chosen once here, so drag and release skip the hit test.
    pressed_ = HitObject(position);
    if (GameObject* g = pressed_.Get()) ForEachHook(g, [](Component* c) { c->OnPointerDown(); });
  } else if (held) {
    if (GameObject* g = pressed_.Get()) ForEachHook(g, [](Component* c) { c->OnPointerDrag(); });
  }
  if (up) {
    if (GameObject* g = pressed_.Get()) ForEachHook(g, [](Component* c) { c->OnPointerUp(); });
    pressed_ = nullptr;
  }
}

}  // namespace engine
