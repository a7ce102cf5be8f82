#pragma once
// A skeleton rig in the world: loads its rig by name, owns the Skeleton pose and the
// AnimationState, and advances them every Update in scaled time. Characters and creatures use it;
// SkeletonRenderer draws it in the world; SkeletonGraphic draws the same pose inside a UI rect.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/TweenTargets.h"

namespace engine {

class SkeletonAnimation : public Component, public ColorTarget, public AlphaTarget {
 public:
  std::string skeletonDataName;  // content/rigs/<name>.json
  std::string initialSkin;       // empty: no skin (shared attachments only)
  std::string initialAnimation;  // played on track 0 at initialisation
  bool loop = true;
  float timeScale = 1;

  // Null until initialised, or when the rig could not be loaded.
  engine::Skeleton* Skeleton() const { return skeleton_.get(); }
  AnimationState* State() const { return state_.get(); }
  bool IsValid() const { return skeleton_ != nullptr; }

  // Builds the skeleton and state from skeletonDataName. Without `overwrite` an existing valid
  // skeleton is kept; with it the rig is reloaded and the pose, skin and tracks start over.
  void Initialize(bool overwrite);
  // Chooses a skin, resets slots to the setup pose and re-applies the animation state.
  bool SetSkin(const std::string& skinName);
  // Applies the current animations to the pose now (after changing tracks outside Update).
  void Refresh();

  Color GetColor() const override;
  void SetColor(Color color) override;
  float GetAlpha() const override;
  void SetAlpha(float alpha) override;

  // After each (re)initialisation, for views that mirror this skeleton.
  Delegate<SkeletonAnimation*> Rebuilt;

  void Awake() override;
  void Update() override;

 private:
  std::unique_ptr<engine::Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
  // A state replaced from inside its own callback must outlive that dispatch.
  std::vector<std::unique_ptr<AnimationState>> oldStates_;
  std::unique_ptr<engine::Skeleton> oldSkeleton_;
  Color tint_ = Color::White();
};

}  // namespace engine
