#pragma once
// The locked city button: shows the levels passed against the unlock level ("3/4 lvl") and
// wiggles when tapped.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace engine {
class Text;
}

class BuildingComingSoon : public engine::Component {
 public:
  // The object that wiggles (the button's image).
  engine::Ref<engine::GameObject> wiigle;
  engine::Ref<engine::Text> tipText;
  int levelActivation = 0;

  void Awake() override;
  void OnEnable() override;
  // Shakes for 1 s; a tap during a wiggle does not restart it.
  void Wiggle();
  bool Wiggling() const { return wiggle_.IsActive(); }

 private:
  engine::Tween wiggle_;
};
