/*
 * Maps a component type name and a method name to a handler that animation events can call. Find
 * starts at the component's runtime type and climbs its registered bases, so the nearest type's
 * handler wins.
 */
#include "platform/anim/AnimationEvents.h"

#include "platform/engine/ComponentRegistry.h"

namespace engine {

// Created on first use, so static initialisers in other files can register in whatever order they
// run.
AnimationEvents::NameTable& AnimationEvents::Table() {
  static NameTable table;
  return table;
}

bool AnimationEvents::Register(const std::string& typeName, const std::string& method, Handler handler) {
  // Registering the same pair again replaces the earlier handler.
  Table()[{typeName, method}] = std::move(handler);
  return true;
}

const AnimationEvents::Handler* AnimationEvents::Find(const Component& component, const std::string& method) {
  auto& table = Table();
  auto& registry = ComponentRegistry::Instance();
  const ComponentTypeInfo* info = registry.Find(typeid(component));
  // Walk the registered base chain so a method registered on a base serves every subtype.
  for (int depth = 0; info && depth < 16; ++depth) {
    if (auto it = table.find(NameLess::Views{info->name, method}); it != table.end()) return &it->second;
    info = info->baseType == typeid(void) ? nullptr : registry.Find(info->baseType);
  }
  return nullptr;
}

}  // namespace engine
