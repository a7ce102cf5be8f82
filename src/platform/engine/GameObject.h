#pragma once
// An object in a scene: name, tag, layer, active flag, a Transform and its components. Created
// with GameObject::Create or from content; destroyed with engine::Destroy (deferred to frame end).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ComponentIndex.h"
#include "platform/engine/DenseBlocks.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace engine {

class Component;
class Scene;
// Hook masks of a component type (Component.h defines them).
template <class T>
constexpr uint8_t ContactHooksOf();
template <class T>
constexpr uint8_t FrameHooksOf();

class GameObject final : public Object {
 public:
  // Creates an active object in the given scene, else under `parent`'s scene, else in the active
  // scene. Components added later are awoken at once (the object exists already).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr,
                            Scene* scene = nullptr);
  ~GameObject() override;
  // Side by side with the others: passes over every object's transform read them in order.
  static void* operator new(std::size_t size) { return DenseBlocks::Allocate(size); }
  static void operator delete(void* p, std::size_t size) noexcept { DenseBlocks::Free(p, size); }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  // Counts layer changes anywhere, so a caller that saw the same count knows every layer holds.
  static uint64_t LayerChanges() { return layerChanges_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Shows or hides the object and its children; OnEnable/OnDisable run for components whose
  // effective state changes, and timed sequences of components that become inactive end.
  void SetActive(bool active);

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  Scene* GetScene() const { return scene_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    raw->contactHooks_ = ContactHooksOf<T>();
    raw->frameHooks_ = FrameHooksOf<T>();
    AddComponent(std::move(c));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  // Adds without waking: the content loader wakes a whole file at once.
  Component* AddComponentUnawoken(std::unique_ptr<Component> component);

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // The contact hooks any of its components overrides (a bit of ContactHook each), so contacts
  // nobody here hears are passed over.
  uint8_t ContactHooksHeard() const;

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (ComponentIndex::Is<T>(c.get()) && !IsGone(c.get())) return ComponentCast<T>(c.get());
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (ComponentIndex::Is<T>(c.get()) && !IsGone(c.get())) out.push_back(ComponentCast<T>(c.get()));
    return out;
  }
  // Self first, then each parent. Inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = &transform_; t; t = t->Parent()) {
      GameObject* g = t->gameObject();
      if (!includeInactive && !g->ActiveInHierarchy()) continue;
      if (T* c = g->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const Transform* t = &transform_; t; t = t->Parent()) {
      GameObject* g = t->gameObject();
      if (!includeInactive && !g->ActiveInHierarchy()) continue;
      for (T* c : g->GetComponents<T>()) out.push_back(c);
    }
    return out;
  }
  // Self first, then children depth-first in sibling order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_)
      if (T* c = GetComponent<T>()) return c;
    for (Transform* child : transform_.Children())
      if (T* c = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }

  // Tagged or named lookups over loaded scenes; active objects only.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // Engine internals.
  void OnParentChanged(bool wasActiveInHierarchy);
  void MoveToScene(Scene* scene);

 private:
  friend class Engine;
  friend class Scene;
  explicit GameObject(std::string name);
  static bool IsGone(const Component* c);
  void RefreshActive(bool parentActive);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (includeInactive || activeInHierarchy_)
      for (T* c : GetComponents<T>()) out.push_back(c);
    for (Transform* child : transform_.Children())
      child->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  static inline uint64_t layerChanges_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  Transform transform_{this};
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  static constexpr uint8_t kHooksUnknown = 0xff;
  mutable uint8_t contactHooksHeard_ = kHooksUnknown;  // reset whenever components_ changes
};

// Marks an object or component for destruction at the end of the frame, or after a delay in
// game (scaled) seconds.
void Destroy(Object* target, float delaySeconds = 0);
inline void Destroy(GameObject* target, float delaySeconds = 0) {
  Destroy(static_cast<Object*>(target), delaySeconds);
}
// Keeps a root object (and its subtree) across single scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
