/*
 * Casts the beam anew every frame and brings the picture into line with the result. Update() finds
 * the first solid collider, stores the end point, acts on a newly hit target according to its tag,
 * then moves the end marker and the lines. lastCollider carries the last hit from frame to frame.
 * Start() shows the beam parts and schedules the pulse, while the trigger handler deals separately
 * with bombs that reach the emitter.
 */
#include "hazards/Laser.h"

#include "audio/SoundController.h"
#include "hazards/HazardEffects.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/sound/AudioSource.h"
#include "platform/tween/Tweens.h"

namespace {
const bool kRegistered = engine::ComponentType<Laser>("Laser")
                             .Field("ignoreLayer", &Laser::ignoreLayer)
                             .Field("laserTrail", &Laser::laserTrail)
                             .Field("maskParent", &Laser::maskParent)
                             .Register();
}  // namespace

void Laser::Start() {
  if (auto* hum = GetComponent<engine::AudioSource>()) hum->mute = !SoundController::isSFXOn();
  if (engine::LineRenderer* beam = laserTrail.Get()) beam->gameObject()->SetActive(true);
  if (engine::GameObject* marker = maskParent.Get()) marker->SetActive(true);
  // The laser may be destroyed within the 0.7 s before the pulse starts, so the callback goes
  // through a reference.
  engine::Ref<Laser> self(this);
  Invoke(
      [self] {
        if (Laser* laser = self.Get()) laser->StartPulse();
      },
      0.7f);
}

void Laser::StartPulse() {
  engine::LineRenderer* beam = laserTrail.Get();
  if (!beam) return;
  // The beam fades to 0.7 in 0.2 s and back again, with -1 repeating this without end.
  engine::Tweens::Fade(beam, 0.7f, 0.2f).SetLoops(-1, engine::LoopType::Yoyo);
}

void Laser::Update() {
  const engine::Vec2 origin = transform()->Position().xy();
  const engine::Vec2 axis = transform()->Right();
  // This end stands if nothing solid is hit: an unrotated emitter at (2, 3) gives (1002, 3).
  endPoint_ = origin + axis * kRayLength;

  // The emitter's own colliders and trigger zones (waypoints, sensors) do not stop the beam.
  engine::Collider2D* hit = nullptr;
  // ignoreLayer holds the layers to skip but the cast wants those to hit, so its bits are
  // inverted.
  engine::Physics2D::RaycastNonAlloc(origin, axis, kRayLength, hits_, ~ignoreLayer.value);
  // The loop relies on the hits being ordered by distance, because the first one it accepts ends
  // the beam.
  for (const engine::RaycastHit2D& h : hits_) {
    engine::GameObject* go = h.collider->gameObject();
    if (h.collider->isTrigger || go->transform()->IsChildOf(transform()) || go == gameObject()) continue;
    hit = h.collider;
    endPoint_ = h.point;
    break;
  }

  // Comparing with the last hit keeps a target that stays in the beam from being acted on again
  // every frame.
  if (hit && hit != lastCollider.Get()) {
    engine::GameObject* go = hit->gameObject();
    const std::string& tag = go->Tag();
    if (tag == "player")
      HazardEffects::KillPlayer(go);
    else if (tag == "bug")
      HazardEffects::KillBug(go);
    else if (tag == "bomb")
      HazardEffects::ExplodeBomb(go);
    else if (tag == "hedgehog")
      HazardEffects::KillHedgehog(go);
    else if (tag == "turnBaseKey")
      HazardEffects::BreakKey(go);
    lastCollider = hit;
  }

  if (engine::GameObject* marker = maskParent.Get()) marker->transform()->SetPosition({endPoint_, 0});
  DrawBeam(origin, endPoint_);
}

namespace {
// Every line renderer of `g` and its children, depth first, without collecting them (this runs
// every frame).
void PlaceLines(engine::GameObject* g, engine::Vec2 from, engine::Vec2 to) {
  if (g->ActiveInHierarchy())
    for (const auto& c : g->Components())
      if (engine::ComponentIndex::Is<engine::LineRenderer>(c.get())) {
        // The index test above is what makes this cast valid, as static_cast checks nothing at run
        // time.
        auto* line = static_cast<engine::LineRenderer*>(c.get());
        // Both ends are world points; read as local ones they would be shifted and turned by the
        // line's own transform.
        line->useWorldSpace = true;
        line->points = {from, to};
      }
  for (engine::Transform* child : g->transform()->Children()) PlaceLines(child->gameObject(), from, to);
}
}  // namespace

void Laser::DrawBeam(engine::Vec2 from, engine::Vec2 to) {
  engine::LineRenderer* beam = laserTrail.Get();
  if (!beam) return;
  // The glow lines under the beam follow it.
  PlaceLines(beam->gameObject(), from, to);
}

void Laser::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag("bomb")) return;
  HazardEffects::ExplodeBomb(other->gameObject());
  engine::Destroy(gameObject());
}
