#pragma once
// Fits a fixed aspect ratio inside an output surface with bars (the game is portrait 9:16 on
// any window). Used by the render system and by input to map window pixels to the game area.
#include <SDL.h>

#include "platform/engine/Math.h"

namespace engine {

class Letterbox {
 public:
  // The largest centred rect of aspect `aspectW:aspectH` inside `outputW × outputH` pixels.
  static SDL_Rect Fit(int outputW, int outputH, int aspectW = 9, int aspectH = 16);
  // Output pixel (top-left origin) -> game-area screen point (bottom-left origin, y up).
  static Vec2 OutputToScreen(Vec2 output, const SDL_Rect& area);
  static Vec2 ScreenToOutput(Vec2 screen, const SDL_Rect& area);
};

}  // namespace engine
