/*
 * Rejects a component when its own object or any ancestor is pending destruction, by walking up
 * the transforms.
 */
#include "platform/engine/ObjectSearch.h"

namespace engine {

bool IsLiveComponent(const Component* c) {
  if (!c || c->IsDestroyPending() || !c->gameObject()) return false;
  for (const Transform* t = c->transform(); t; t = t->Parent())
    if (t->gameObject()->IsDestroyPending()) return false;
  return true;
}

}  // namespace engine
