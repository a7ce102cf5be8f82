/*
 * Sends a traveller to the exit with a delayed call. The trigger handler lets through only what
 * Travels() accepts; Teleport() then stops the body, hides the object if asked, plays the sound
 * and schedules the arrival. The scheduled part works from captured values and references alone
 * and never touches the pipe.
 */
#include "hazards/SewerPipes.h"

#include "audio/SoundController.h"
#include "hazards/HedgehogHorn.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/sound/AudioSource.h"
#include "platform/tween/Tweens.h"

namespace {
const bool kRegistered = engine::ComponentType<SewerPipes>("SewerPipes")
                             .Field("teleportTransform", &SewerPipes::teleportTransform)
                             .Field("delayTime", &SewerPipes::delayTime)
                             .Field("canFlipObject", &SewerPipes::canFlipObject)
                             .Field("disableWhenEnter", &SewerPipes::disableWhenEnter)
                             .Register();

bool Travels(const engine::GameObject* go) {
  // Quills are recognised by their component, the other travellers by tag.
  return go->CompareTag("player") || go->CompareTag("bug") || go->CompareTag("bomb") ||
         go->CompareTag("turnBaseKey") || go->GetComponent<HedgehogHorn>() != nullptr;
}
}  // namespace

void SewerPipes::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other && Travels(other->gameObject())) Teleport(other->gameObject()->transform());
}

void SewerPipes::Teleport(engine::Transform* player) {
  if (!player) return;
  engine::GameObject* traveller = player->gameObject();
  if (auto* body = traveller->GetComponent<engine::Rigidbody2D>()) {
    // Entry speed and spin are dropped here, so that neither is carried through to the exit.
    body->velocity = {};
    body->angularVelocity = 0;
  }
  if (disableWhenEnter) traveller->SetActive(false);
  auto* splash = GetComponent<engine::AudioSource>();
  if (splash && splash->clip && SoundController::isSFXOn()) splash->PlayOneShot(splash->clip);

  engine::Ref<engine::GameObject> who(traveller);
  // Values taken now: the pipe may be gone when the traveller comes out.
  const bool flip = canFlipObject, reactivate = disableWhenEnter;
  engine::Ref<engine::GameObject> exitPoint = teleportTransform;
  // SetUpdate(true) below puts the delay on unscaled time: with delayTime 1 the traveller comes
  // out after one real second, even in slow motion.
  engine::Tweens::DelayedCall(delayTime, [who, exitPoint, flip, reactivate] {
    engine::GameObject* go = who.Get();
    // The traveller may have been destroyed during the delay, in which case nothing is left to do.
    if (!go) return;
    if (flip) go->transform()->Rotate(180);
    if (reactivate) go->SetActive(true);
    // Without an exit point the traveller is still turned and shown again as configured, but is
    // not moved.
    if (engine::GameObject* to = exitPoint.Get()) {
      const engine::Vec3 p = to->transform()->Position();
      go->transform()->SetPosition(p);
    }
  }).SetUpdate(true);
}
