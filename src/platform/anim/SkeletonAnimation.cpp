/*
 * Connects a component to a rig: it loads the data, builds a matching pose and animation state,
 * and advances both each Update. The skeleton and the state are created and replaced together, so
 * one exists exactly when the other does. Replaced ones are kept until the next Update, because a
 * state callback may trigger the replacement while the old state is still running. The tint is
 * stored here as well, so it survives a rebuild.
 */
#include "platform/anim/SkeletonAnimation.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {
const bool kRegistered = ComponentType<SkeletonAnimation>("SkeletonAnimation")
                             .Field("skeletonDataName", &SkeletonAnimation::skeletonDataName)
                             .Field("initialSkin", &SkeletonAnimation::initialSkin)
                             .Field("initialAnimation", &SkeletonAnimation::initialAnimation)
                             .Field("loop", &SkeletonAnimation::loop)
                             .Field("timeScale", &SkeletonAnimation::timeScale)
                             .Register();
}  // namespace

void SkeletonAnimation::Awake() { Initialize(false); }

void SkeletonAnimation::Initialize(bool overwrite) {
  if (skeleton_ && !overwrite) return;
  if (skeletonDataName.empty()) {
    if (overwrite) Log::Warning("SkeletonAnimation on '{}' has no skeletonDataName", Name());
    return;
  }
  auto data = SkeletonData::Load(skeletonDataName);
  if (!data) {
    Log::Error("SkeletonAnimation on '{}' could not load rig '{}'", Name(), skeletonDataName);
    return;
  }
  // Reached only after the load succeeded, so a failed reload leaves the previous skeleton and
  // state in use.
  if (state_) oldStates_.push_back(std::move(state_));
  oldSkeleton_ = std::move(skeleton_);
  skeleton_ = std::make_unique<engine::Skeleton>(data);
  state_ = std::make_unique<AnimationState>(data);
  skeleton_->tint = tint_;
  if (!initialSkin.empty()) skeleton_->SetSkin(initialSkin);
  skeleton_->SetSlotsToSetupPose();
  if (!initialAnimation.empty()) state_->SetAnimation(0, initialAnimation, loop);
  // Poses the new skeleton before Rebuilt, so listeners see current world matrices instead of the
  // bare setup pose.
  Refresh();
  Rebuilt.Invoke(this);
}

bool SkeletonAnimation::SetSkin(const std::string& skinName) {
  if (!skeleton_) Initialize(false);
  if (!skeleton_ || !skeleton_->SetSkin(skinName)) return false;
  // Clears colours and attachments left by earlier animation; Refresh then applies the current
  // tracks on top.
  skeleton_->SetSlotsToSetupPose();
  Refresh();
  return true;
}

void SkeletonAnimation::Refresh() {
  if (!skeleton_) return;
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::Update() {
  // Must come before the state advances: whatever a callback replaces below then lives until the
  // next frame.
  oldStates_.clear();
  oldSkeleton_.reset();
  if (!skeleton_) return;
  // Hold the state: a callback may re-initialise and replace it.
  AnimationState* state = state_.get();
  state->Update(Time::DeltaTime() * timeScale);
  // Reads the members again instead of using `state`, so after a rebuild the new state is applied
  // to the new skeleton.
  if (skeleton_ && state_) {
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
  }
}

Color SkeletonAnimation::GetColor() const { return tint_; }

void SkeletonAnimation::SetColor(Color color) {
  tint_ = color;
  if (skeleton_) skeleton_->tint = color;
}

float SkeletonAnimation::GetAlpha() const { return tint_.a; }

void SkeletonAnimation::SetAlpha(float alpha) {
  tint_.a = alpha;
  if (skeleton_) skeleton_->tint = tint_;
}

}  // namespace engine
