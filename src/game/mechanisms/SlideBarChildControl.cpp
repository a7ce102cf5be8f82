/*
 * Collects the bar's children once in Awake and, after a delay, checks them every frame. A child
 * that Leaves reports as moving by itself is detached from the bar and dropped from the list, so
 * it is not tested again.
 */
#include "mechanisms/SlideBarChildControl.h"

#include <cmath>

#include "mechanisms/Bar.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

const bool kRegistered = engine::ComponentType<SlideBarChildControl>("SlideBarChildControl").Register();

}  // namespace

void SlideBarChildControl::Awake() {
  childs.clear();
  for (engine::Transform* child : transform()->Children()) childs.emplace_back(child->gameObject());
}

void SlideBarChildControl::Start() {
  Invoke([this] { startCheck = true; }, kStartDelay);
}

bool SlideBarChildControl::Leaves(engine::GameObject* child) {
  if (child->CompareTag("bar")) {
    const Bar* bar = child->GetComponent<Bar>();
    return bar && bar->IsStartedMove();
  }
  if (child->CompareTag("bomb") || child->CompareTag("mushroom")) {
    const engine::Rigidbody2D* rb = child->GetComponent<engine::Rigidbody2D>();
    // Each axis is tested by itself: a velocity of (0.15, 0.15) keeps the child riding although
    // its total speed is about 0.21.
    return rb && (std::abs(rb->velocity.x) > kLeaveSpeed || std::abs(rb->velocity.y) > kLeaveSpeed);
  }
  return false;
}

void SlideBarChildControl::Update() {
  if (!startCheck) return;
  std::vector<engine::Ref<engine::GameObject>> riding;
  riding.reserve(childs.size());
  for (const auto& ref : childs) {
    engine::GameObject* child = ref.Get();
    // A child destroyed while riding is dropped here, as it is not copied to the new list.
    if (!child) continue;
    if (Leaves(child)) {
      child->transform()->SetParent(nullptr, true);
      continue;
    }
    riding.push_back(ref);
  }
  childs = std::move(riding);
}
