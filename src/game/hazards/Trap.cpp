/*
 * Sorts whatever enters the trigger by tag, killing a character or a bug through HazardEffects
 * before the snap sounds, and ignores the rest.
 */
#include "hazards/Trap.h"

#include "audio/SoundController.h"
#include "hazards/HazardEffects.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/sound/AudioSource.h"

namespace {
const bool kRegistered = engine::ComponentType<Trap>("Trap").Register();
}  // namespace

void Trap::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other) return;
  engine::GameObject* go = other->gameObject();
  if (go->CompareTag("player")) {
    // Once the level is over the character neither dies nor sets off the sound here; the bug
    // branch has no such test.
    if (HazardEffects::LevelOver()) return;
    HazardEffects::KillPlayer(go);
    Snap();
  } else if (go->CompareTag("bug")) {
    HazardEffects::KillBug(go);
    Snap();
  }
}

void Trap::Snap() {
  auto* source = GetComponent<engine::AudioSource>();
  if (source && source->clip && SoundController::isSFXOn()) source->PlayOneShot(source->clip);
}
