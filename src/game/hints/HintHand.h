#pragma once
// A pointing hand that taps towards a spot and back, forever: hint markers and tutorial helpers
// carry it (template "Level/HintHand"). `hand` travels between its own start and the local
// position of `destination`.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace engine {
class GameObject;
}

class HintHand : public engine::Component {
 public:
  // Seconds of one way.
  static constexpr float kMoveSeconds = 0.5f;

  engine::Ref<engine::GameObject> hand;
  engine::Ref<engine::GameObject> destination;

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Tween move_;
};
