#pragma once
// A skeleton drawn as a UI element: the pose of the SkeletonAnimation on the same object (added
// when missing), scaled uniformly to fit this object's rect. Skin previews, the shop and the
// result popups show the character with it; skin loaders re-initialise it like a world skeleton.
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/ui/Graphic.h"

namespace engine {

class AnimationState;
class Skeleton;
class SkeletonAnimation;
class SkeletonData;
struct Slot;

enum class SkeletonFit { Center = 0, Bottom = 1 };

class SkeletonGraphic : public Graphic {
 public:
  float padding = 0;                      // canvas units kept free inside every edge
  SkeletonFit fit = SkeletonFit::Center;  // Bottom stands the feet on the rect's lower edge

  void Awake() override;
  void DrawGraphic(Painter& painter, const engine::Rect& rect, float alpha) override;

  // The component that owns and advances the pose; null before Awake.
  SkeletonAnimation* Animation() const;
  // Null while the rig is not loaded.
  engine::Skeleton* Skeleton() const;
  AnimationState* State() const;
  // Same as SkeletonAnimation::Initialize on the driving component.
  void Initialize(bool overwrite);
  // Chooses a skin on the driving component; false for an unknown name or no rig.
  bool SetSkin(const std::string& skinName);

  // Skeleton-space box that is fitted into the rect: the setup pose of the current skin (and
  // flip), so an animation moving the limbs does not make the whole figure breathe. Empty when
  // there is nothing to draw.
  engine::Rect FitBounds() const;
  // Skeleton space -> this object's local canvas units for a rect; identity when FitBounds is empty.
  Affine2 SkeletonToRect(const engine::Rect& rect) const;

 private:
  void DrawSlot(Painter& painter, const engine::Skeleton& skeleton, const Slot& slot, Color tint) const;

  // FitBounds is measured once per rig, skin and flip.
  mutable std::shared_ptr<const SkeletonData> boundsData_;
  mutable std::string boundsSkin_;
  mutable float boundsScaleX_ = 0, boundsScaleY_ = 0;
  mutable engine::Rect bounds_;
};

}  // namespace engine
