/*
 * Fits a posed skeleton into a UI rect and paints it slot by slot. The pose, skin and rig belong
 * to the SkeletonAnimation on the same game object; the accessors look that component up on each
 * call and hand back null when it or its data is absent. Drawing measures the setup pose through
 * FitBounds, turns that box into one scale and offset in SkeletonToRect, then passes each slot
 * with an attachment to SlotPainter under that transform. The measured box is kept in mutable
 * members, so const calls can refresh it.
 */
#include "platform/anim/SkeletonGraphic.h"

#include <algorithm>
#include <limits>

#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SlotPainter.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Painter.h"

namespace engine {
namespace {
const bool kRegistered = ComponentType<SkeletonGraphic>("SkeletonGraphic")
                             .Base<Graphic>()
                             .Field("padding", &SkeletonGraphic::padding)
                             .Field("fit", &SkeletonGraphic::fit)
                             .Register();

}  // namespace

void SkeletonGraphic::Awake() {
  Graphic::Awake();
  // Content lists the SkeletonAnimation beside the view; code that adds only the view gets one.
  if (!gameObject()->GetComponent<SkeletonAnimation>()) gameObject()->AddComponent<SkeletonAnimation>();
}

SkeletonAnimation* SkeletonGraphic::Animation() const {
  return gameObject()->GetComponent<SkeletonAnimation>();
}

engine::Skeleton* SkeletonGraphic::Skeleton() const {
  auto* anim = Animation();
  return anim ? anim->Skeleton() : nullptr;
}

AnimationState* SkeletonGraphic::State() const {
  auto* anim = Animation();
  return anim ? anim->State() : nullptr;
}

void SkeletonGraphic::Initialize(bool overwrite) {
  if (auto* anim = Animation()) anim->Initialize(overwrite);
}

bool SkeletonGraphic::SetSkin(const std::string& skinName) {
  auto* anim = Animation();
  return anim && anim->SetSkin(skinName);
}

Rect SkeletonGraphic::FitBounds() const {
  const engine::Skeleton* live = Skeleton();
  if (!live) return {};
  // Rig, skin name and both scales form the cache key. Holding the rig by shared pointer keeps it
  // alive, so a new rig cannot reuse its address and match a stale box.
  if (boundsData_ == live->DataPtr() && boundsSkin_ == live->SkinName() && boundsScaleX_ == live->scaleX &&
      boundsScaleY_ == live->scaleY)
    return bounds_;
  // Measured on a copy so the live pose and its slot state stay untouched.
  engine::Skeleton setup(live->DataPtr());
  if (!live->SkinName().empty()) setup.SetSkin(live->SkinName());
  setup.scaleX = live->scaleX;
  setup.scaleY = live->scaleY;
  setup.SetToSetupPose();
  setup.UpdateWorldTransform();
  bounds_ = SlotPainter::PoseBounds(setup);
  boundsData_ = live->DataPtr();
  boundsSkin_ = live->SkinName();
  boundsScaleX_ = live->scaleX;
  boundsScaleY_ = live->scaleY;
  return bounds_;
}

Affine2 SkeletonGraphic::SkeletonToRect(const Rect& rect) const {
  Rect b = FitBounds();
  if (b.width <= 0 || b.height <= 0) return {};
  // Clamping at 0 keeps a padding larger than half the rect from producing a negative scale, which
  // would mirror the figure.
  float w = std::max(0.f, rect.width - 2 * padding), h = std::max(0.f, rect.height - 2 * padding);
  // The tighter axis decides. A 2 by 4 box in a 100 by 100 rect with padding 10 has 80 by 80 left,
  // so s = min(40, 20) = 20 and the figure covers 40 by 80.
  float s = std::min(w / b.width, h / b.height);
  Vec2 from = b.Center();
  Vec2 to = rect.Center();
  if (fit == SkeletonFit::Bottom) {
    from.y = b.y;
    to.y = rect.y + padding;
  }
  return Affine2{s, 0, 0, s, to.x - from.x * s, to.y - from.y * s};
}

void SkeletonGraphic::DrawGraphic(Painter& painter, const Rect& rect, float alpha) {
  const engine::Skeleton* skeleton = Skeleton();
  if (!skeleton) return;
  Rect b = FitBounds();
  if (b.width <= 0 || b.height <= 0) return;
  Color tint = DrawColor(alpha);
  if (tint.a <= 0) return;
  painter.PushTransform(SkeletonToRect(rect));
  for (const Slot& slot : skeleton->Slots())
    if (slot.attachment) DrawSlot(painter, *skeleton, slot, tint);
  painter.PopTransform();
}

void SkeletonGraphic::DrawSlot(Painter& painter, const engine::Skeleton& skeleton, const Slot& slot,
                               Color tint) const {
  SlotPainter::Draw(painter, skeleton, slot, tint);
}

}  // namespace engine
