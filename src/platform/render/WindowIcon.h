#pragma once
// The window's icon, drawn from vector shapes into a surface: a rounded tile in the sky colour
// with a pulled pin (a bar and its ring) across it, outlined, with soft edges.
#include <SDL.h>

#include "platform/engine/Math.h"

namespace engine {

class WindowIcon {
 public:
  struct Colors {
    Color tile;
    Color pin;
    Color outline;
  };
  // A new `size` × `size` ARGB surface (the caller frees it); null when SDL refuses.
  static SDL_Surface* Draw(int size, const Colors& colors);
};

}  // namespace engine
