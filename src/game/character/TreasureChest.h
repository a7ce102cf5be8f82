#pragma once
// The level's treasure: a closed chest that opens onto its pile of gold once the character has
// reached it (it has walked past its last waypoint alive): the lid swings open, the gold rises
// and the confetti bursts, while the session holds the win card back for a moment.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class Player;

class TreasureChest : public engine::Component {
 public:
  engine::Ref<engine::GameObject> closedLid;
  engine::Ref<engine::GameObject> openLid;  // hidden until the chest opens
  engine::Ref<engine::GameObject> gold;     // grows in from nothing when the chest opens
  engine::Ref<engine::ParticleSystem> confetti;
  bool isOpen = false;

  void Start() override;
  void Update() override;
  void Open();

 private:
  engine::Ref<Player> player_;
};
