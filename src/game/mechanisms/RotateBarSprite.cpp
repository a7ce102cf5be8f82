/*
 * Keeps a list of the foreign bars overlapping this sprite's trigger, so that
 * RotateBar::CheckStick can refuse a drop by asking Blocked.
 */
#include "mechanisms/RotateBarSprite.h"

#include <algorithm>

#include "mechanisms/RotateBar.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace {

const bool kRegistered = engine::ComponentType<RotateBarSprite>("RotateBarSprite")
                             .Field("parent", &RotateBarSprite::parent)
                             .Register();

}  // namespace

void RotateBarSprite::Awake() {
  if (parent.Get()) return;
  if (RotateBar* owner = gameObject()->GetComponentInParent<RotateBar>(true)) parent = owner->gameObject();
}

bool RotateBarSprite::Counts(const engine::GameObject* other) const {
  if (!other || !other->CompareTag("bar") || other->Name() == kFakeZoneName) return false;
  const engine::GameObject* own = parent.Get();
  return !own || (other != own && !other->transform()->IsChildOf(own->transform()));
}

bool RotateBarSprite::Blocked() {
  // Empty references are dropped first, so a bar that no longer exists cannot block a drop.
  std::erase_if(bars, [](const engine::Ref<engine::GameObject>& b) { return !b.Get(); });
  return !bars.empty();
}

void RotateBarSprite::OnTriggerEnter2D(engine::Collider2D* other) {
  engine::GameObject* g = other ? other->gameObject() : nullptr;
  if (!Counts(g)) return;
  // An object is listed once, even when several of its colliders enter.
  if (std::none_of(bars.begin(), bars.end(),
                   [g](const engine::Ref<engine::GameObject>& b) { return b.Get() == g; }))
    bars.emplace_back(g);
}

void RotateBarSprite::OnTriggerExit2D(engine::Collider2D* other) {
  engine::GameObject* g = other ? other->gameObject() : nullptr;
  if (!g) return;
  std::erase_if(bars, [g](const engine::Ref<engine::GameObject>& b) { return !b.Get() || b.Get() == g; });
}
