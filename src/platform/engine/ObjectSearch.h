#pragma once
// Find-by-type over everything loaded (all scenes and the persistent set). The order is the
// components' creation order, so "the first" is the oldest live one. Components of objects that
// are inactive are left out unless asked for; components already marked for destruction (or on an
// object marked for destruction) are always left out, so a replaced singleton is not found again.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

// True for a component that is alive and neither it nor any parent awaits destruction.
bool IsLiveComponent(const Component* c);

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  Engine* e = Engine::TryCurrent();
  if (!e) return out;
  for (Component* c : e->ComponentsOfType<T>()) {
    if (!c || !IsLiveComponent(c)) continue;
    if (!includeInactive && !c->gameObject()->ActiveInHierarchy()) continue;
    out.push_back(ComponentCast<T>(c));
  }
  return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  auto all = FindObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine
