#pragma once
// A laser emitter firing along its local x axis: every frame its ray reaches the first solid
// obstacle, the beam and its end marker are drawn up to there, and a newly hit character,
// creature, bomb or key is killed, set off or broken. A bomb entering the emitter destroys it.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit2D.h"

namespace engine {
class Collider2D;
class LineRenderer;
}  // namespace engine

class Laser : public engine::Component {
 public:
  static constexpr float kRayLength = 1000;  // world units

  engine::LayerMask ignoreLayer;  // layers the beam passes through
  engine::Ref<engine::LineRenderer> laserTrail;
  engine::Ref<engine::GameObject> maskParent;  // end marker
  engine::Ref<engine::Collider2D> lastCollider;

  // Where the beam ends now (world units): the ray's hit, or kRayLength along the axis.
  engine::Vec2 EndPoint() const { return endPoint_; }

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  void StartPulse();
  void DrawBeam(engine::Vec2 from, engine::Vec2 to);
  engine::Vec2 endPoint_;
  std::vector<engine::RaycastHit2D> hits_;  // reused: the beam is cast every frame
};
