/*
 * Computes the centred game area and converts points by shifting to its corner and flipping y
 * about its height.
 */
#include "platform/render/Letterbox.h"

#include <algorithm>

namespace engine {

SDL_Rect Letterbox::Fit(int outputW, int outputH, int aspectW, int aspectH) {
  if (outputW <= 0 || outputH <= 0 || aspectW <= 0 || aspectH <= 0) return {0, 0, 0, 0};
  // Integer cross-multiplication keeps exact fits exact (540×960 stays 540×960).
  int w = outputW, h = outputH;
  // Output too wide: height limits. 1920×1080 at 9:16 compares 30720 with 9720, so w = 607
  // (rounded down) and x = 656.
  if (int64_t(outputW) * aspectH > int64_t(outputH) * aspectW)
    w = int(int64_t(outputH) * aspectW / aspectH);
  else
    h = int(int64_t(outputW) * aspectH / aspectW);
  return {(outputW - w) / 2, (outputH - h) / 2, w, h};
}

Vec2 Letterbox::OutputToScreen(Vec2 o, const SDL_Rect& a) { return {o.x - a.x, float(a.h) - (o.y - a.y)}; }

Vec2 Letterbox::ScreenToOutput(Vec2 s, const SDL_Rect& a) { return {s.x + a.x, a.y + float(a.h) - s.y}; }

}  // namespace engine
