#pragma once
// The rotating-bar tutorial: a hand (with a short trail) shows the drag of the bar's free end
// for as long as the bar has not been turned and no finger is down. Its animator plays the
// state "Tutorial", whose events call ShowTrail and HideTrail on this component.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Animator;
class GameObject;
class TrailRenderer;
}  // namespace engine

class TutorialRotateBar : public engine::Component {
 public:
  // World units the handle may be from its start and still count as not turned.
  static constexpr float kUntouchedDistance = 0.1f;
  // Seconds a trail point lives while the trail shows.
  static constexpr float kTrailSeconds = 0.3f;

  engine::Ref<engine::GameObject> headRotateBar;  // the handle the player drags
  engine::Ref<engine::GameObject> handSprite;
  engine::Ref<engine::TrailRenderer> trail;
  engine::Vec3 originPosition;  // the handle's world position when the tutorial starts
  engine::Ref<engine::Animator> animator;

  void ShowTrail();
  void HideTrail();

  void Start() override;
  void Update() override;
};
