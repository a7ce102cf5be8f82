#pragma once
// The move counter of a turn-limited level: every control use ("ON_USE_CONTROL") costs a move;
// when the last one is spent it warns and, 2 s later (real time), switches the level's laser on
// unless the key has been collected by then. Placed once in every "Level Turn Base" scene.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Animator;
class GameObject;
class ShapeRenderer;
class TextMesh;
}  // namespace engine
class KeyTurnBase;

class TurnBaseCounter : public engine::Component {
 public:
  static constexpr float kLaserDelaySeconds = 2.0f;  // real time after the warning

  int turn = 0;  // moves left
  engine::Ref<engine::TextMesh> turnText;
  engine::Ref<engine::GameObject> laser;
  engine::Ref<engine::GameObject> overlay;
  engine::Ref<engine::ShapeRenderer> light;
  engine::Ref<KeyTurnBase> keyTurnBase;
  engine::Ref<engine::Animator> animator;

  void OnUseControl();
  void UpdateTurnText();
  void OnOutOfTurn();
  // Told by the key when it is collected; nothing to do, the laser checks the key itself.
  void OnComplete() {}

  void Start() override;
  void OnDestroy() override;

 private:
  bool subscribed_ = false;
};
