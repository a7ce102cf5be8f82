/*
 * Holds the owning bar while tagged colliders of other objects overlap this trigger. Enter and
 * exit keep inside_ and collisionBar in step, calling Limit on the bar at each counted entry and
 * UnLimit when the list becomes empty. Bar::Update asks CheckLock during a slide and stops the bar
 * when it returns true.
 */
#include "mechanisms/Lock.h"

#include <algorithm>

#include "mechanisms/Bar.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "widgets/BlinkHelper.h"

namespace {

const bool kRegistered =
    engine::ComponentType<Lock>("Lock").Field("bar", &Lock::bar).Field("sparkPS", &Lock::sparkPS).Register();

// Looks below the bar first, then above it; null when neither search finds one.
BlinkHelper* BlinkOf(Bar* bar) {
  engine::GameObject* g = bar->gameObject();
  if (BlinkHelper* b = g->GetComponentInChildren<BlinkHelper>(true)) return b;
  return g->GetComponentInParent<BlinkHelper>(true);
}

}  // namespace

Bar* Lock::Owner() {
  if (!bar.Get()) bar = gameObject()->GetComponentInParent<Bar>(true);
  Bar* owner = bar.Get();
  // A lock already assigned to the bar is kept.
  if (owner && !owner->barLock.Get()) owner->barLock = this;
  return owner;
}

void Lock::Awake() { Owner(); }

Bar* Lock::OtherBar(engine::Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag("bar")) return nullptr;
  Bar* found = other->gameObject()->GetComponentInParent<Bar>(true);
  return found == Owner() ? nullptr : found;
}

bool Lock::CheckLock() {
  Bar* lying = collisionBar.Get();
  if (!lying) return false;
  if (BlinkHelper* blink = BlinkOf(lying)) blink->Blink();
  if (engine::ParticleSystem* spark = sparkPS.Get()) spark->Play();
  return true;
}

void Lock::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag("bar")) return;
  Bar* owner = Owner();
  // The owning bar's own colliders never lock it.
  if (owner && other->gameObject()->GetComponentInParent<Bar>(true) == owner) return;
  Bar* lying = OtherBar(other);
  // One entry per collider, so a bar with two colliders inside holds the lock until both have
  // left.
  inside_.emplace_back(other->Id(), lying);
  collisionBar = lying;
  if (owner) owner->Limit();
}

void Lock::OnTriggerExit2D(engine::Collider2D* other) {
  if (!other) return;
  auto it =
      std::find_if(inside_.begin(), inside_.end(), [&](const auto& e) { return e.first == other->Id(); });
  // A contact that was filtered out on entry was not listed, so its exit changes nothing.
  if (it == inside_.end()) return;
  inside_.erase(it);
  if (!inside_.empty()) {
    // With A and then B inside, B leaving makes A the bar that blinks.
    collisionBar = inside_.back().second;
    return;
  }
  collisionBar = nullptr;
  if (Bar* owner = Owner()) owner->UnLimit();
}

void Lock::OnPointerDown() {
  Bar* owner = Owner();
  if (!owner || BaseControl::IsMouseOverUI()) return;
  owner->StartMove();
}
