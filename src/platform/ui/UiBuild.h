#pragma once
// Small builders for panels made in code (the web view, the ad overlay): a child object with a
// rect at a position and size, and a palette colour with a fallback for a missing role.
#include "platform/engine/Math.h"

namespace engine {

class GameObject;

// A new child of `parent` with a RectTransform of `size` at anchored position `pos` (canvas units).
GameObject* RectChild(GameObject* parent, const char* name, Vec2 pos, Vec2 size);
// The palette colour of `role`, or `fallback` when the palette has none.
Color PaletteOr(const char* role, Color fallback);

}  // namespace engine
