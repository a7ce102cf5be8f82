/*
 * Keeps scene objects, their components and their effective active state consistent. Scenes own
 * the objects through unique pointers while transforms hold the hierarchy, so a change of parent
 * or scene has to update both. A changed active flag or parent ends in RefreshActive, which walks
 * down the subtree and reports components whose state flipped to the current Engine. Registration,
 * waking and destruction are handed to that Engine too.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Assert.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Snapshot.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent, Scene* scene) {
  Engine& engine = Engine::Current();
  if (!scene) scene = parent ? parent->gameObject()->GetScene() : engine.Scenes().ActiveScene();
  PP_ASSERT(scene, "no scene to create an object in; load or create a scene first");
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* g = owned.get();
  g->scene_ = scene;
  scene->objects_.push_back(std::move(owned));
  engine.RegisterObject(g);
  // The link is made directly, without OnParentChanged: the new object has no components to notify
  // or children to refresh, so copying the parent's effective state is enough.
  if (parent) {
    g->transform_.parent_ = parent;
    parent->children_.push_back(&g->transform_);
    g->activeInHierarchy_ = parent->gameObject()->ActiveInHierarchy();
  }
  return g;
}

void GameObject::SetLayer(int layer) {
  PP_ASSERT(layer >= 0 && layer < 32, "layers are 0..31");
  layer_ = layer;
  ++layerChanges_;
}

// ORs the component masks once and caches the result, so masks 0x01 and 0x04 give 0x05. The value
// 0xff means not computed yet.
uint8_t GameObject::ContactHooksHeard() const {
  if (contactHooksHeard_ == kHooksUnknown) {
    uint8_t heard = 0;
    for (const auto& c : components_) heard |= c->ContactHooks();
    contactHooksHeard_ = heard;
  }
  return contactHooksHeard_;
}

bool GameObject::IsGone(const Component* c) { return c->destroyed_; }

// The owner is set before registration, and the cached hook mask is dropped because the new
// component may hear more contacts.
Component* GameObject::AddComponentUnawoken(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  components_.push_back(std::move(component));
  contactHooksHeard_ = kHooksUnknown;
  Engine::Current().RegisterComponent(c);
  return c;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = AddComponentUnawoken(std::move(component));
  Engine::Current().WakeComponent(c);
  return c;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* p = transform_.Parent();
  // Under an inactive parent only the object's own flag changes; the effective state stays false
  // and no component is notified.
  RefreshActive(p ? p->gameObject()->ActiveInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now != activeInHierarchy_) {
    // Stored before the notifications, so hooks already see the new state.
    activeInHierarchy_ = now;
    Engine& e = Engine::Current();
    // Snapshot: a hook may add components.
    Snapshot<Component*> comps(components_, [](const auto& c) { return c.get(); });
    for (Component* c : comps)
      if (!c->destroyed_) e.NotifyActiveChanged(c, now);
  }
  Snapshot<Transform*> children(transform_.Children());
  // The field is read again for each child, so a hook that toggled this object meanwhile is
  // respected.
  for (Transform* child : children) child->gameObject()->RefreshActive(activeInHierarchy_);
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
  Transform* p = transform_.Parent();
  if (p && p->gameObject()->scene_ != scene_) MoveToScene(p->gameObject()->scene_);
  // Puts back the state from before the move, so RefreshActive notifies only on a real change: an
  // active object moved under an inactive parent goes from true to false once.
  activeInHierarchy_ = wasActiveInHierarchy;
  RefreshActive(p ? p->gameObject()->ActiveInHierarchy() : true);
}

void GameObject::MoveToScene(Scene* scene) {
  if (scene_ == scene) return;
  auto& from = scene_->objects_;
  auto it = std::find_if(from.begin(), from.end(), [&](auto& o) { return o.get() == this; });
  if (it != from.end()) {
    // Only the owning pointer moves; the object keeps its address, so raw pointers to it stay
    // valid.
    scene->objects_.push_back(std::move(*it));
    from.erase(it);
  }
  scene_ = scene;
  for (Transform* child : transform_.Children()) child->gameObject()->MoveToScene(scene);
}

namespace {
// Visits the persistent scene last; the callback returns false to end the whole walk, not just the
// current scene.
template <class F>
void ForEachLoaded(F&& f) {
  auto& sm = Engine::Current().Scenes();
  std::vector<Scene*> scenes = sm.LoadedScenes();
  scenes.push_back(sm.PersistentScene());
  for (Scene* s : scenes)
    for (auto& o : s->AllObjects())
      if (o && !f(o.get())) return;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
  GameObject* found = nullptr;
  ForEachLoaded([&](GameObject* g) {
    if (g->ActiveInHierarchy() && g->Name() == name) found = g;
    return !found;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  ForEachLoaded([&](GameObject* g) {
    if (g->ActiveInHierarchy() && g->CompareTag(tag)) found = g;
    return !found;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  ForEachLoaded([&](GameObject* g) {
    if (g->ActiveInHierarchy() && g->CompareTag(tag)) out.push_back(g);
    return true;
  });
  return out;
}

void Destroy(Object* target, float delaySeconds) {
  if (!target) return;
  Engine::Current().ScheduleDestroy(target, delaySeconds);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Moving starts at the root, so passing a child keeps its entire tree.
  Transform* root = object->transform()->Root();
  root->gameObject()->MoveToScene(Engine::Current().Scenes().PersistentScene());
}

}  // namespace engine
