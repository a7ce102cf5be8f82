/*
 * Renders the icon in software from signed distances, so every size comes from the same
 * proportions. For each pixel the distances to the tile and the pin become coverages, and the
 * colours are layered from back to front. The caller receives the surface and must free it; null
 * means it could not be created.
 */
#include "platform/render/WindowIcon.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Signed distances in icon units (the icon spans 0 … 1), negative inside.
float RoundedSquare(Vec2 p, float half, float radius) {
  // Measures to a smaller square and then subtracts the corner radius. At the centre, half 0.47
  // and radius 0.16 give q = -0.31 and a result of -0.47.
  const Vec2 q{std::abs(p.x - 0.5f) - half + radius, std::abs(p.y - 0.5f) - half + radius};
  const float outside = std::hypot(std::max(q.x, 0.f), std::max(q.y, 0.f));
  return outside + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float radius) {
  const Vec2 ab = b - a, ap = p - a;
  // Clamping t gives the segment round ends. The end points must differ, or this divides by zero.
  const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.f, 1.f);
  return std::hypot(ap.x - ab.x * t, ap.y - ab.y * t) - radius;
}

float Ring(Vec2 p, Vec2 centre, float radius, float width) {
  // width is half the band: radius 0.12 and width 0.04 cover 0.08 to 0.16.
  return std::abs(std::hypot(p.x - centre.x, p.y - centre.y) - radius) - width;
}

// `top` laid over `under` with coverage `a`.
Color Over(Color under, Color top, float a) {
  a *= top.a;
  const float out = a + under.a * (1 - a);
  if (out <= 0) return {0, 0, 0, 0};
  // Colours are not premultiplied, so the weighted sum is divided by the resulting alpha.
  auto mix = [&](float t, float u) { return (t * a + u * under.a * (1 - a)) / out; };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), out};
}

}  // namespace

SDL_Surface* WindowIcon::Draw(int size, const Colors& colors) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  const float pixel = 1.f / static_cast<float>(size);
  const float outline = 0.045f;
  // Coverage of a shape at signed distance d, smoothed over one pixel.
  auto cover = [pixel](float d) { return std::clamp(0.5f - d / pixel, 0.f, 1.f); };
  const Vec2 tail{0.30f, 0.24f}, head{0.62f, 0.66f}, ring{0.70f, 0.76f};
  SDL_LockSurface(surface);
  for (int y = 0; y < size; ++y) {
    // pitch is in bytes and may include padding, so each row is located from it.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < size; ++x) {
      // Samples pixel centres and flips y, because surface rows run downwards.
      const Vec2 p{(x + 0.5f) * pixel, 1 - (y + 0.5f) * pixel};  // y up
      const float tile = RoundedSquare(p, 0.47f, 0.16f);
      // The smaller distance joins the two shapes into one.
      const float pin = std::min(Segment(p, tail, head, 0.07f), Ring(p, ring, 0.12f, 0.04f));
      Color c{0, 0, 0, 0};
      c = Over(c, colors.outline, cover(tile));
      // Adding to the distance shrinks the tile, leaving a rim 0.045 wide; subtracting it below
      // grows the pin instead. The product with the inner tile's coverage keeps the pin off the
      // rim.
      c = Over(c, colors.tile, cover(tile + outline));
      c = Over(c, colors.outline, cover(pin - outline) * cover(tile + outline));
      c = Over(c, colors.pin, cover(pin) * cover(tile + outline));
      auto byte = [](float v) { return static_cast<Uint32>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
      row[x] = byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
    }
  }
  SDL_UnlockSurface(surface);
  return surface;
}

}  // namespace engine
