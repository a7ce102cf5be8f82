/*
 * Keeps the list of living renderers and works out what drawing needs to know of each: its mask,
 * its sorting layer's place and its world bounds. Construction adds to the list and destruction
 * removes, so a camera pass can walk All() without a separate registration step.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteMask.h"

namespace engine {
namespace {
// Built on first use, so it exists even for a renderer constructed during static initialisation.
std::vector<Renderer*>& Live() {
  static std::vector<Renderer*> list;
  return list;
}
uint64_t g_nextCreation = 1;
}  // namespace

Renderer::Renderer() : creation_(g_nextCreation++) { Live().push_back(this); }

Renderer::~Renderer() { std::erase(Live(), this); }

const std::vector<Renderer*>& Renderer::All() { return Live(); }

SpriteMask* Renderer::ActiveMaskOwner() const {
  if (maskInteraction == MaskInteraction::None) return nullptr;
  // An explicit mask wins over one found among the parents. Whether it is enabled is left to
  // DrawCamera.
  if (SpriteMask* m = mask.Get()) return m;
  return GetComponentInParent<SpriteMask>(true);
}

int Renderer::SortingLayerIndex() const {
  if (layersVersion_ != SortingLayers::Version() || resolvedLayer_ != sortingLayerName) {
    layerIndex_ = SortingLayers::Order(sortingLayerName);
    resolvedLayer_ = sortingLayerName;
    layersVersion_ = SortingLayers::Version();
  }
  return layerIndex_;
}

Rect Renderer::Bounds() const {
  Rect r = LocalBounds();
  // An all-zero rectangle, the default LocalBounds, becomes a zero-size one at the object's
  // position.
  if (r.width <= 0 && r.height <= 0 && r.x == 0 && r.y == 0) {
    Vec2 p = transform()->Position().xy();
    return {p.x, p.y, 0, 0};
  }
  if (DrawsInWorldSpace()) return r;
  Affine2 m = transform()->LocalToWorld();
  // Rotation can make any corner the extreme one: a 2 by 1 box turned 90 degrees gets bounds 1
  // wide and 2 high.
  Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
               m.Apply({r.x + r.width, r.y + r.height})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (Vec2 p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

static const bool kRegistered = ComponentType<Renderer>("Renderer")
                                    .Field("sortingLayerName", &Renderer::sortingLayerName)
                                    .Field("sortingOrder", &Renderer::sortingOrder)
                                    .Field("color", &Renderer::color)
                                    .Field("maskInteraction", &Renderer::maskInteraction)
                                    .Field("mask", &Renderer::mask)
                                    .Register();

}  // namespace engine
