/*
 * Decides whether a component counts as present in the scene and turns a C++ type into a readable
 * name. The short name is cut from the full one, which falls back to the raw type name when
 * demangling fails.
 */
#include "framework/SceneObjectSearch.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

bool SceneObjectSearch::IsLive(const engine::Component* c) {
  if (engine::Object::Resolve(c->Id()) == nullptr || c->IsDestroyPending()) return false;
  engine::GameObject* g = c->gameObject();
  if (!g || !g->ActiveInHierarchy()) return false;
  // A parent's mark is not covered by the checks above, so the walk starts at the component's own
  // object and climbs to the root.
  for (const engine::Transform* t = g->transform(); t; t = t->Parent())
    if (t->gameObject()->IsDestroyPending()) return false;
  return true;
}

std::string SceneObjectSearch::FullTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so the buffer must be released with free.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string SceneObjectSearch::ShortTypeName(const std::type_info& type) {
  std::string full = FullTypeName(type);
  // Template arguments may hold "::" too; cut at the last one outside angle brackets.
  int depth = 0;
  // For "A::B<C::D>" the first "::" sets the cut to 3; the second lies at depth 1 and is skipped,
  // giving "B<C::D>".
  size_t cut = std::string::npos;
  for (size_t i = 0; i + 1 < full.size(); ++i) {
    if (full[i] == '<')
      ++depth;
    else if (full[i] == '>')
      --depth;
    else if (depth == 0 && full[i] == ':' && full[i + 1] == ':')
      cut = i + 2;
  }
  return cut == std::string::npos ? full : full.substr(cut);
}
