/*
 * Connects a component to the engine around it: enabling is reported to the engine, coroutines go
 * to its scheduler with the component as owner, and type names and hook bits come from the
 * registry. Hook bits are looked up once and then kept in the component.
 */
#include "platform/engine/Component.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/CoroutineScheduler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  bool wasActive = IsActiveAndEnabled();
  // The effective state is taken on both sides of this change. On an inactive object both are
  // false, so only the flag changes.
  enabled_ = enabled;
  bool nowActive = IsActiveAndEnabled();
  if (wasActive != nowActive && awoken_) Engine::Current().NotifyActiveChanged(this, nowActive);
}

std::string Component::TypeName() const {
  if (auto* info = ComponentRegistry::Instance().Find(typeid(*this))) return info->name;
  return typeid(*this).name();
}

uint8_t Component::ContactHooks() const {
  if (contactHooks_ == kUnknownHooks) {
    auto* info = ComponentRegistry::Instance().Find(typeid(*this));
    // An unregistered type gets every bit, so none of its overrides is missed. Neither full mask
    // equals the 0xff marker, so the answer is cached.
    contactHooks_ = info ? info->contactHooks : uint8_t(kAllContactHooks);
  }
  return contactHooks_;
}

uint8_t Component::FrameHooks() const {
  if (frameHooks_ == kUnknownHooks) {
    auto* info = ComponentRegistry::Instance().Find(typeid(*this));
    frameHooks_ = info ? info->frameHooks : uint8_t(kAllFrameHooks);
  }
  return frameHooks_;
}

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
  if (!owner_->ActiveInHierarchy() || destroyed_) {
    Log::Error("Coroutine couldn't be started because the game object '{}' is inactive", owner_->Name());
    return {};
  }
  return Engine::Current().Coroutines().Start(this, std::move(routine));
}

void Component::StopCoroutine(CoroutineHandle handle) {
  if (handle) Engine::Current().Coroutines().Stop(handle);
}

void Component::StopAllCoroutines() { Engine::Current().Coroutines().StopAllOwnedBy(this); }

namespace {
// The parameters are taken by value because they must live in the coroutine frame until the wait
// is over.
Coroutine DelayedAction(std::function<void()> action, float seconds) {
  co_await WaitForSeconds(seconds);
  action();
}
}  // namespace

CoroutineHandle Component::Invoke(std::function<void()> action, float seconds) {
  // Tested here first because StartCoroutine would log an error for an inactive object.
  if (!owner_->ActiveInHierarchy()) return {};  // dropped, as the game expects of an inactive helper
  return StartCoroutine(DelayedAction(std::move(action), seconds));
}

}  // namespace engine
