#pragma once
// A bomb in a level: a collision with anything it can destroy hits that object and sets the bomb
// off; the blast can reach everything within `range`, release the level's rosin drops and chain
// to other bombs. Saws, lasers, creatures and the countdown bomb set bombs off through Explode().
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class ParticleSystem;
}

class Bomb : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> bombPS;
  bool hasRosin = false;     // also releases every rosin holder and sets off other bombs
  bool isRangeBomb = false;  // the blast also hits everything within `range`
  float range = 2;           // world units
  std::vector<std::string> canDestroyTag;
  bool _isExplode = false;

  // Builds the tags once; later calls keep what RemoveTag took out.
  void InitTag();
  void RemoveTag(const std::string& v);
  // Applies the bomb's effect to one level object, chosen by its tag.
  void CheckCollision(engine::GameObject* go);
  // Only the first call counts; the bomb's object is destroyed at the end of the frame.
  void Explode();

  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  bool tagsBuilt_ = false;
};
