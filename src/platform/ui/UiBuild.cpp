/*
 * Creates sized, positioned child objects and looks up palette colours for panels built in code;
 * the parent passed in must not be null, as it is dereferenced at once.
 */
#include "platform/ui/UiBuild.h"

#include "platform/engine/ColorPalette.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

GameObject* RectChild(GameObject* parent, const char* name, Vec2 pos, Vec2 size) {
  GameObject* g = GameObject::Create(name, parent->transform());
  auto* rt = g->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(pos);
  return g;
}

Color PaletteOr(const char* role, Color fallback) {
  auto c = ColorPalette::Find(role);
  return c ? *c : fallback;
}

}  // namespace engine
