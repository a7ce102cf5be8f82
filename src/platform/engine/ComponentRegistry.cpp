/*
 * Stores component types under two keys: the content name owns the full info, while the C++ type
 * maps only to that name. A lookup by type therefore ends in the lookup by name. Inherited fields
 * stay with their base, and AllFields and FindField follow baseType on each call until it is void.
 */
#include "platform/engine/ComponentRegistry.h"

#include "platform/engine/Assert.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::Register(ComponentTypeInfo info) {
  PP_ASSERT(!byName_.count(info.name), "component type '" + info.name + "' registered twice");
  byType_[info.type] = info.name;
  // The key needs its own copy, since info is moved into the value.
  std::string name = info.name;
  byName_.emplace(std::move(name), std::move(info));
}

const ComponentTypeInfo* ComponentRegistry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &it->second;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : Find(it->second);
}

std::vector<const FieldInfo*> ComponentRegistry::AllFields(const ComponentTypeInfo& info) const {
  std::vector<const FieldInfo*> out;
  if (info.baseType != typeid(void))
    if (const auto* base = Find(info.baseType)) out = AllFields(*base);
  for (auto& f : info.fields) out.push_back(&f);
  return out;
}

const FieldInfo* ComponentRegistry::FindField(const ComponentTypeInfo& info, const std::string& field) const {
  // Own fields come first, so a derived field hides an inherited one of the same name.
  for (auto& f : info.fields)
    if (f.name == field) return &f;
  if (info.baseType != typeid(void))
    if (const auto* base = Find(info.baseType)) return FindField(*base, field);
  return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> out;
  for (auto& [name, _] : byName_) out.push_back(name);
  return out;
}

}  // namespace engine
