#pragma once
// The head of the timed chase's centipede: it rides its own PathFollower, fast while far from the
// character and slower within distanceFromMcToSlow, drags its body segments behind it, eats the
// bars it touches and is stunned for 2 s by a bomb. With the bonus seconds bought on the lose
// screen the whole centipede appears only after the configured delay.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Collider2D;
class ParticleSystem;
class Renderer;
}  // namespace engine
class CentipedeBody;
class PathFollower;
class Player;

class CentipedeHead : public engine::Component {
 public:
  static constexpr float kStunSeconds = 2.0f;  // real time
  static constexpr float kFadeSeconds = 0.3f;  // real time

  engine::Ref<engine::ParticleSystem> stunPs;
  float distanceFromMcToSlow = 2;  // world units
  engine::Ref<PathFollower> pathFollower;
  std::vector<engine::Ref<CentipedeBody>> bodyParts;  // first segment first
  std::vector<engine::Ref<engine::Renderer>> spriteParts;
  bool isDie = false;
  engine::Ref<Player> player;
  float speedChase = 3;   // world units per second while far from the character
  float speedNormal = 1;  // within distanceFromMcToSlow
  bool isStun = false;

  void OnDie();
  void Stun();

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};
