#pragma once
// The sensor over a rotating bar's picture: it keeps the other bars that lie across the rotating
// bar, so the bar cannot be dropped onto a peg through them. Its own bar's parts and the bar's
// stand-in blocker ("Fake Zone") do not count.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

class RotateBarSprite : public engine::Component {
 public:
  static constexpr const char* kFakeZoneName = "Fake Zone";

  engine::Ref<engine::GameObject> parent;  // the rotating bar's own object
  std::vector<engine::Ref<engine::GameObject>> bars;

  // Another bar lies across the rotating bar now.
  bool Blocked();

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 private:
  bool Counts(const engine::GameObject* other) const;
};
