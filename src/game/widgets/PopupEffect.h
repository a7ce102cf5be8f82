#pragma once
// Entrance animation of a popup: each time the object is shown, its content grows from scale 0
// to 1 over 0.5 s with an overshooting ease. Put on popup roots (win, lose, notices).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"

class PopupEffect : public engine::Component {
 public:
  engine::Ref<engine::GameObject> scaleContent;  // its transform grows

  void RunEffect();
  void OnEnable() override { RunEffect(); }
  void OnDestroy() override { scaleTween.Kill(); }

 private:
  engine::Tween scaleTween;
};
