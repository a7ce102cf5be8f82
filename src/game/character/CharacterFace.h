#pragma once
// The character's face: worried while a hazard of the level moves (a falling bomb or stone, a
// rising saw) and for a moment after a blast, happy once the treasure is within reach, plain
// otherwise. Swaps the face slots' attachments of the skeleton on the same object; the death
// animation owns the face once the character is dead.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
}  // namespace engine

class Player;

class CharacterFace : public engine::Component {
 public:
  enum class Mood { Plain, Worried, Happy };

  float happyDistance = 2.6f;   // world units from the treasure
  float worriedSeconds = 1.2f;  // kept after the last hazard movement
  float movingSpeed = 0.6f;     // world units per second that count as moving

  void Start() override;
  void LateUpdate() override;
  Mood CurrentMood() const { return mood_; }

 private:
  struct Watched {
    engine::Ref<engine::GameObject> object;
    engine::Vec3 last;
  };
  bool HazardMoved();
  bool TreasureNear() const;
  void Show(Mood mood);

  engine::Ref<engine::SkeletonAnimation> skeleton_;
  engine::Ref<Player> player_;
  std::vector<Watched> hazards_;
  std::vector<engine::Ref<engine::GameObject>> treasures_;
  float worriedLeft_ = 0;
  Mood mood_ = Mood::Plain;
};
