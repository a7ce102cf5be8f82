#pragma once
// Base of every behaviour attached to a GameObject. The engine's one dispatcher calls the hooks;
// no override needs to call its base. Timed sequences started here end with the component's
// object being deactivated or destroyed.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace engine {

class Collider2D;
struct Collision2D;

// Contact hooks as bits, so the physics calls only components whose type overrides one.
enum ContactHook : uint8_t {
  kTriggerEnter = 1 << 0,
  kTriggerStay = 1 << 1,
  kTriggerExit = 1 << 2,
  kCollisionEnter = 1 << 3,
  kCollisionStay = 1 << 4,
  kCollisionExit = 1 << 5,
  kAllContactHooks = 0x3f,
};

// Frame hooks as bits, so each frame phase calls only components whose type overrides it.
enum FrameHook : uint8_t {
  kUpdateHook = 1 << 0,
  kLateUpdateHook = 1 << 1,
  kFixedUpdateHook = 1 << 2,
  kAllFrameHooks = 0x7,
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return owner_; }
  Transform* transform() const { return owner_->transform(); }
  const std::string& Name() const { return owner_->Name(); }

  bool Enabled() const { return enabled_; }
  // OnEnable/OnDisable follow when the effective state changes.
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }
  // The registered type name (content name) of this component.
  std::string TypeName() const;

  // The ContactHook bits this component's type overrides; every bit for a type known neither
  // from AddComponent<T> nor from the registry.
  uint8_t ContactHooks() const;
  // The FrameHook bits this component's type overrides; every bit for a type known neither
  // from AddComponent<T> nor from the registry.
  uint8_t FrameHooks() const;

  template <class T>
  T* GetComponent() const {
    return owner_->GetComponent<T>();
  }
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    return owner_->GetComponentInParent<T>(includeInactive);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    return owner_->GetComponentsInChildren<T>(includeInactive);
  }

  // Runs the routine at once up to its first wait. Refused (logged, null handle) while the object
  // is inactive.
  CoroutineHandle StartCoroutine(Coroutine routine);
  void StopCoroutine(CoroutineHandle handle);
  void StopAllCoroutines();
  // Runs `action` after `seconds` of game time; dropped if the object is inactive then or now.
  CoroutineHandle Invoke(std::function<void()> action, float seconds);

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Contacts, delivered after the physics step.
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

  // Pointer on this object's colliders: press, drag every frame while held, release (sent to the
  // pressed object wherever the pointer is let go).
  virtual void OnPointerDown() {}
  virtual void OnPointerDrag() {}
  virtual void OnPointerUp() {}

  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Engine;
  friend class GameObject;
  friend class ComponentIndex;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;      // OnDestroy ran
  bool startQueued_ = false;    // waits in the engine's start queue
  uint64_t indexSeq_ = 0;       // creation number in the engine's component index
  void* indexClass_ = nullptr;  // the index's entry for this component's class
  mutable uint8_t contactHooks_ = kUnknownHooks;
  mutable uint8_t frameHooks_ = kUnknownHooks;
  static constexpr uint8_t kUnknownHooks = 0xff;
};

// Which contact hooks T (or a class between it and Component) overrides: a hook nobody
// overrides is still named through Component's own member pointer type.
template <class T>
constexpr uint8_t ContactHooksOf() {
  using C = const Collision2D&;
  uint8_t bits = 0;
  if (!std::is_same_v<decltype(&T::OnTriggerEnter2D), void (Component::*)(Collider2D*)>)
    bits |= kTriggerEnter;
  if (!std::is_same_v<decltype(&T::OnTriggerStay2D), void (Component::*)(Collider2D*)>) bits |= kTriggerStay;
  if (!std::is_same_v<decltype(&T::OnTriggerExit2D), void (Component::*)(Collider2D*)>) bits |= kTriggerExit;
  if (!std::is_same_v<decltype(&T::OnCollisionEnter2D), void (Component::*)(C)>) bits |= kCollisionEnter;
  if (!std::is_same_v<decltype(&T::OnCollisionStay2D), void (Component::*)(C)>) bits |= kCollisionStay;
  if (!std::is_same_v<decltype(&T::OnCollisionExit2D), void (Component::*)(C)>) bits |= kCollisionExit;
  return bits;
}

// Which frame hooks T (or a class between it and Component) overrides, as above.
template <class T>
constexpr uint8_t FrameHooksOf() {
  uint8_t bits = 0;
  if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) bits |= kUpdateHook;
  if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) bits |= kLateUpdateHook;
  if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) bits |= kFixedUpdateHook;
  return bits;
}

}  // namespace engine
