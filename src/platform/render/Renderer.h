#pragma once
// Base of every component that draws in the world (shapes, text, lines, trails, particles,
// skeletons). The render system collects the enabled ones each frame, sorts them by sorting
// layer, order, depth (z) and creation, and calls Draw with the painter already in the
// object's local units. Tweens fade and tint any renderer through Alpha/ColorTarget.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TweenTargets.h"

namespace engine {

class Painter;
class SpriteMask;

enum class MaskInteraction { VisibleInsideMask = 0, None = 1 };

class Renderer : public Component, public AlphaTarget, public ColorTarget {
 public:
  Renderer();
  ~Renderer() override;

  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  Color color = Color::White();  // tint; its alpha fades the whole renderer
  // With VisibleInsideMask, drawing is clipped to `mask` or the nearest SpriteMask among the
  // parents; while that mask is inactive or disabled nothing is drawn.
  MaskInteraction maskInteraction = MaskInteraction::VisibleInsideMask;
  Ref<SpriteMask> mask;

  // Draws in local units: the painter's transform is the object's local-to-world under the
  // camera. Colours should be multiplied by `color` (Tint helps).
  virtual void Draw(Painter& painter) = 0;
  // Draws in world units instead (particles, world-space lines); default false.
  virtual bool DrawsInWorldSpace() const { return false; }
  // Local-space bounds of what Draw paints; empty by default.
  virtual Rect LocalBounds() const { return {}; }
  // World-space axis-aligned bounds of LocalBounds (or of world-space content).
  Rect Bounds() const;

  float GetAlpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }

  // The mask that clips this renderer, or null.
  SpriteMask* ActiveMaskOwner() const;
  // Renderers alive now (any state), in creation order.
  static const std::vector<Renderer*>& All();
  uint64_t CreationIndex() const { return creation_; }
  // Index of sortingLayerName among the sorting layers, found again only when the name or the
  // list changed.
  int SortingLayerIndex() const;

 protected:
  Color Tint(Color c) const { return c * color; }

 private:
  uint64_t creation_;
  mutable std::string resolvedLayer_;
  mutable int layerIndex_ = 0;
  mutable unsigned layersVersion_ = ~0u;
};

}  // namespace engine
