/*
 * Moves a saw by tweening its y and stops it while bars lie in its trigger. The trigger callbacks
 * keep blockWay up to date: a bar entering kills the tween, and the last one leaving calls MoveUp,
 * which starts from wherever the saw stands. Broke ends all this for good; isBroken is checked by
 * the callbacks and by MoveUp, so late events cannot revive the saw.
 */
#include "hazards/ChainSaw.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundController.h"
#include "framework/DelayFunctionHelper.h"
#include "hazards/HazardEffects.h"
#include "hazards/Spinner.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/sound/AudioSource.h"
#include "platform/tween/Tweens.h"

namespace {
const bool kRegistered = engine::ComponentType<ChainSaw>("ChainSaw")
                             .Field("speed", &ChainSaw::speed)
                             .Field("yDestination", &ChainSaw::yDestination)
                             .Field("isLoop", &ChainSaw::isLoop)
                             .Field("isMovingBar", &ChainSaw::isMovingBar)
                             .Field("moveTime", &ChainSaw::moveTime)
                             .Register();
}  // namespace

void ChainSaw::Start() {
  // The sound setting is read once here, so a later change does not reach this saw through this
  // line.
  if (auto* hum = GetComponent<engine::AudioSource>()) hum->mute = !SoundController::isSFXOn();
  blockWay.clear();
  auto* delay = GetComponent<DelayFunctionHelper>();
  if (!delay) delay = gameObject()->AddComponent<DelayFunctionHelper>();
  originPosition = transform()->Position();
  if (isMovingBar) {
    engine::Ref<ChainSaw> self(this);
    // The short wait lets trigger contacts with bars already in place arrive first; an immediate
    // test would find blockWay empty and start the rise.
    delay->delayFunction(
        [self] {
          if (ChainSaw* saw = self.Get(); saw && saw->blockWay.empty()) saw->MoveUp();
        },
        0.1f);
  }
}

bool ChainSaw::IsHeldBy(const engine::GameObject* bar) const {
  return std::any_of(blockWay.begin(), blockWay.end(),
                     [bar](const engine::Ref<engine::GameObject>& r) { return r.Get() == bar; });
}

// Both the rise and the way back are tweens on this transform, so one call stops either.
void ChainSaw::StopMoving() { engine::Tweens::Kill(transform()); }

void ChainSaw::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || isBroken) return;
  engine::GameObject* go = other->gameObject();
  const std::string& tag = go->Tag();
  if (tag == "bar") {
    // A bar is listed once, however often it reports entering.
    if (!IsHeldBy(go)) blockWay.emplace_back(go);
    StopMoving();
  } else if (tag == "player") {
    HazardEffects::KillPlayer(go);
  } else if (tag == "bomb") {
    HazardEffects::ExplodeBomb(go);
    Broke();
  } else if (tag == "turnBaseKey") {
    HazardEffects::BreakKey(go);
  } else if (tag == "bombTime") {
    HazardEffects::ExplodeTimeBomb(go);
  } else if (tag == "chainsaw") {
    // The touched collider may belong to a child, of this saw too, hence the parent search and the
    // test against this. Both saws break here; if the other one gets its own callback, isBroken
    // ends it early.
    if (ChainSaw* saw = go->GetComponentInParent<ChainSaw>(); saw && saw != this) saw->Broke();
    Broke();
  }
}

void ChainSaw::OnTriggerExit2D(engine::Collider2D* other) {
  if (!other || isBroken) return;
  engine::GameObject* go = other->gameObject();
  if (!go->CompareTag("bar") || !IsHeldBy(go)) return;
  // Bars destroyed meanwhile are dropped along with the leaving one; a dead Ref left in the list
  // would hold the saw forever.
  std::erase_if(blockWay,
                [go](const engine::Ref<engine::GameObject>& r) { return !r.Get() || r.Get() == go; });
  if (blockWay.empty()) MoveUp();
}

void ChainSaw::MoveUp() {
  // A saw with isMovingBar off stays put even when its last bar leaves.
  if (!isMovingBar || isBroken) return;
  // Also keeps the division below from dividing by zero.
  if (speed <= 0) {
    engine::Log::Warning("ChainSaw '{}': speed {} never arrives; the saw stays put", Name(), speed);
    return;
  }
  // The time follows from the distance still to go: from y 4 to 10 at speed 0.5 takes 12 seconds.
  // The absolute value allows a destination below the saw.
  moveTime = std::fabs(yDestination - transform()->Position().y) / speed;
  // An earlier tween would otherwise pull the same transform towards another y.
  StopMoving();
  engine::Ref<ChainSaw> self(this);
  engine::Tweens::MoveY(transform(), yDestination, moveTime).SetEase(engine::Ease::Linear).OnComplete([self] {
    ChainSaw* saw = self.Get();
    if (!saw || !saw->isLoop || saw->isBroken) return;
    engine::Tweens::MoveY(saw->transform(), saw->originPosition.y, saw->moveTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
          // Going through MoveUp again repeats its checks, so a saw broken on the way back does
          // not rise.
          if (ChainSaw* again = self.Get()) again->MoveUp();
        });
  });
}

void ChainSaw::Broke() {
  if (isBroken) return;
  // Set before the colliders and tweens are touched, so any callback that follows returns at once.
  isBroken = true;
  for (engine::Collider2D* c : gameObject()->GetComponents<engine::Collider2D>()) c->SetEnabled(false);
  StopMoving();
  if (auto* hum = GetComponent<engine::AudioSource>()) hum->Stop();
  // A running spinner would keep turning pieces that physics should now move.
  for (Spinner* spinner : GetComponentsInChildren<Spinner>()) spinner->SetEnabled(false);
  for (engine::ShapeRenderer* piece : GetComponentsInChildren<engine::ShapeRenderer>()) {
    engine::GameObject* pieceObject = piece->gameObject();
    auto* body = pieceObject->GetComponent<engine::Rigidbody2D>();
    // A piece that already has a body keeps it; a second one is not added.
    if (!body) body = pieceObject->AddComponent<engine::Rigidbody2D>();
    // Forces move only dynamic bodies, so the type is set before the push.
    body->bodyType = engine::RigidbodyType2D::Dynamic;
    body->AddForce({static_cast<float>(engine::Random::Range(-200, 200)),
                    static_cast<float>(engine::Random::Range(-200, 200))});
    // The fade takes as long as the delay before the saw is destroyed, so the pieces vanish as it
    // goes.
    engine::Tweens::Fade(piece, 0, 2).SetEase(engine::Ease::Linear);
  }
  engine::Destroy(gameObject(), 2);
}
