#pragma once
// The engine's "find every loaded object of type T" used by the singleton bases: components of
// type T on active objects of all loaded scenes (the persistent set included), in creation order,
// leaving out those already marked for destruction. Also the type names the singletons log.
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"

class SceneObjectSearch {
 public:
  template <class T>
  static std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    engine::Engine* e = engine::Engine::TryCurrent();
    if (!e) return out;
    for (engine::Component* c : e->ComponentsOfType<T>())
      if (c && IsLive(c)) out.push_back(engine::ComponentCast<T>(c));
    return out;
  }

  // Alive, not marked for destruction (nor any parent), on an active object.
  static bool IsLive(const engine::Component* c);
  // "Tessel::StorageModule" for a type in a namespace.
  static std::string FullTypeName(const std::type_info& type);
  // "StorageModule": the full name after the last "::".
  static std::string ShortTypeName(const std::type_info& type);
};
