#pragma once
// One body segment of the chasing centipede: it trails its Leader (the head or the segment in
// front) at a fixed gap, facing it, and dies after the segment in front, so the body fades from
// front to back. Moved by CentipedeHead every frame.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Renderer;
class Transform;
}  // namespace engine

class CentipedeBody : public engine::Component {
 public:
  static constexpr float kGap = 1.0f;                // world units to the leader
  static constexpr float kFadeSeconds = 0.3f;        // real time
  static constexpr float kNextDeathSeconds = 0.15f;  // real time before the follower dies

  engine::Ref<engine::GameObject> Leader;
  engine::Ref<CentipedeBody> Follower;
  std::vector<engine::Ref<engine::Renderer>> spriteParts;

  // Faces the leader and closes up to kGap when further away (z unchanged).
  void UpdatePosition();
  // Turned to a heading to the left, a part is mirrored top to bottom so it never crawls upside
  // down (its legs stay under it).
  static void KeepUpright(engine::Transform* part);
  // Fades this segment out, then starts the follower's death.
  void Die();

  void Start() override;

 private:
  bool dying_ = false;
};
