#pragma once
// The win screen's multiplier wheel: swings back and forth between -rangeRotateZ and
// +rangeRotateZ degrees under a fixed pointer and reports each new multiplier that comes under
// it; stopping it leaves the segment under the pointer as the claim.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace engine {
class GameObject;
}
class RouletteArrow;
class RouletteItemCollider;

class RouletteHandler : public engine::Component {
 public:
  engine::Ref<engine::GameObject> rotateTransform;  // the turning part
  engine::Ref<RouletteArrow> rouletteArrow;
  float rangeRotateZ = 60;  // degrees
  float speed = 1;          // seconds per sweep
  engine::Ease easeType = engine::Ease::InOutSine;
  std::function<void(int)> onValueChange;
  int lastValue = -1;

  void StartRotate();
  void StopRotate();
  // Multiplier of the segment under the pointer; 0 when none has been entered.
  int GetValue() const;
  void RunCompleteAnim();
  bool IsRotating() const { return rotateTween.IsActive(); }

  void OnDestroy() override { rotateTween.Kill(); }

 private:
  void OnArrowEnter(RouletteItemCollider* item);
  engine::Tween rotateTween;
};
