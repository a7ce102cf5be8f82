#pragma once
// The reflection table of component types: content names, factories and serialisable fields.
// Each component registers once, in its .cpp:
//   static const bool kRegistered =
//       ComponentType<BlockWay>("BlockWay").Field("needToMove", &BlockWay::needToMove).Register();
// Derived types name their base with .Base<T>() to inherit its fields.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"

namespace engine {

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
  std::function<nlohmann::json(const Component&)> write;
};

struct ComponentTypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::type_index baseType = typeid(void);  // a registered base whose fields are inherited
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;            // own fields only
  uint8_t contactHooks = kAllContactHooks;  // ContactHook bits the type overrides
  uint8_t frameHooks = kAllFrameHooks;      // FrameHook bits the type overrides
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();
  void Register(ComponentTypeInfo info);
  const ComponentTypeInfo* Find(const std::string& name) const;
  const ComponentTypeInfo* Find(std::type_index type) const;
  // Own and inherited fields, base first; a field name is looked up with FindField.
  std::vector<const FieldInfo*> AllFields(const ComponentTypeInfo& info) const;
  const FieldInfo* FindField(const ComponentTypeInfo& info, const std::string& field) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, ComponentTypeInfo> byName_;
  std::map<std::type_index, std::string> byType_;
};

template <class T>
class ComponentType {
 public:
  explicit ComponentType(std::string name) {
    info_.name = std::move(name);
    info_.type = typeid(T);
    info_.contactHooks = ContactHooksOf<T>();
    info_.frameHooks = FrameHooksOf<T>();
    if constexpr (std::is_default_constructible_v<T>) info_.create = [] { return std::make_unique<T>(); };
  }
  ComponentType(const ComponentType&) = delete;
  ComponentType(ComponentType&& o) noexcept : info_(std::move(o.info_)), done_(o.done_) { o.done_ = true; }
  ~ComponentType() {
    if (!done_) ComponentRegistry::Instance().Register(std::move(info_));
  }

  // Registers now (static initialisation); returns true for the static it initialises.
  bool Register() && {
    if (!done_) ComponentRegistry::Instance().Register(std::move(info_));
    done_ = true;
    return true;
  }

  template <class B>
  ComponentType&& Base() && {
    static_assert(std::is_base_of_v<B, T>);
    info_.baseType = typeid(B);
    return std::move(*this);
  }
  template <class F, class C>
  ComponentType&& Field(std::string name, F C::*member) && {
    static_assert(std::is_base_of_v<C, T>);
    info_.fields.push_back(
        {std::move(name),
         [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
           FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx);
         },
         [member](const Component& c) { return FieldCodec<F>::Write(static_cast<const T&>(c).*member); }});
    return std::move(*this);
  }

 private:
  ComponentTypeInfo info_;
  bool done_ = false;
};

}  // namespace engine
