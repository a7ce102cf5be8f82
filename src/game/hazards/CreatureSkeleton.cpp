/*
 * Finds a creature's rig among its children on each call and reads or changes it, doing nothing
 * when there is none.
 */
#include "hazards/CreatureSkeleton.h"

#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/Component.h"

namespace {
engine::SkeletonAnimation* RigOf(engine::Component* owner) {
  return owner ? owner->GetComponentInChildren<engine::SkeletonAnimation>() : nullptr;
}
}  // namespace

engine::TrackEntry* CreatureSkeleton::Play(engine::Component* owner, const std::string& name, bool loop) {
  engine::SkeletonAnimation* rig = RigOf(owner);
  // Callers may ignore the result; one that uses the track entry has to check for null.
  if (!rig || !rig->State()) return nullptr;
  return rig->State()->SetAnimation(0, name, loop);
}

float CreatureSkeleton::ScaleX(engine::Component* owner) {
  engine::SkeletonAnimation* rig = RigOf(owner);
  // The neutral 1 lets callers negate the result to turn a creature without checking for a rig.
  return rig && rig->Skeleton() ? rig->Skeleton()->scaleX : 1.f;
}

void CreatureSkeleton::SetScaleX(engine::Component* owner, float scaleX) {
  if (engine::SkeletonAnimation* rig = RigOf(owner); rig && rig->Skeleton()) rig->Skeleton()->scaleX = scaleX;
}
