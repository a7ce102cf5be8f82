#pragma once
// Lets objects ride on a slide bar as its children and lets them go when they start moving on
// their own: a pin whose pull started, or a bomb or mushroom that falls or rolls off. Sits on
// the slide bar; checks start one second after the level starts.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

class SlideBarChildControl : public engine::Component {
 public:
  // Seconds (game time) after start before riders are checked.
  static constexpr float kStartDelay = 1.f;
  // Speed (units per second, along x or y) above which a bomb or mushroom leaves the bar.
  static constexpr float kLeaveSpeed = 0.2f;

  std::vector<engine::Ref<engine::GameObject>> childs;
  bool startCheck = false;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // The child moves by itself now and is let go.
  static bool Leaves(engine::GameObject* child);
};
