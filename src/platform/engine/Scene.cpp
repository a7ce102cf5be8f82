/*
 * Picks out a scene's objects whose transform has no parent, keeping their stored order.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/GameObject.h"

namespace engine {

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->transform()->Parent()) roots.push_back(o.get());
  return roots;
}

}  // namespace engine
