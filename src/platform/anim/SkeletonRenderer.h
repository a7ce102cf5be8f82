#pragma once
// Draws the posed skeleton of the SkeletonAnimation on the same object: each slot's shape
// attachment in draw order, under its bone's world matrix, filled with the slot's colour (skin,
// slot and skeleton tint) and this renderer's `color`. Flip the character with a negative scale x.
#include "platform/render/Renderer.h"

namespace engine {

class SkeletonAnimation;
struct ShapeAttachment;
struct Slot;
class Skeleton;

class SkeletonRenderer : public Renderer {
 public:
  void Draw(Painter& painter) override;
  // Skeleton-space bounds of the visible attachments (their boxes under the bones).
  Rect LocalBounds() const override;

 private:
  void DrawAttachment(Painter& painter, const engine::Skeleton& skeleton, const Slot& slot);
};

}  // namespace engine
