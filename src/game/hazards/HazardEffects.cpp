/*
 * Stateless helpers through which devices act on the objects they touch. The kill, explode and
 * break calls look up the one component they concern and do nothing when it is missing, so a
 * caller need not know what it has hit. Some search only the object itself, others its parents as
 * well. The remaining helpers test tags and deal with effects and spent objects, whose removal
 * happens some time after the call returns.
 */
#include "hazards/HazardEffects.h"

#include <algorithm>
#include <cmath>

#include "character/Player.h"
#include "hazards/BigStone.h"
#include "hazards/Bomb.h"
#include "hazards/Bug.h"
#include "hazards/Hedgehog.h"
#include "hazards/Mushroom.h"
#include "hazards/TimeBomb.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "props/KeyTurnBase.h"
#include "session/GameController.h"

bool HazardEffects::LevelOver() {
  GameController* controller = GameController::Find();
  return controller && controller->isOver;
}

void HazardEffects::KillPlayer(engine::GameObject* target) {
  // Only this helper asks LevelOver(); the ones for creatures, bombs, stones and keys go ahead
  // regardless.
  if (!target || LevelOver()) return;
  if (Player* player = target->GetComponentInParent<Player>()) player->Die();
}

void HazardEffects::KillBug(engine::GameObject* target) {
  if (!target) return;
  if (Bug* bug = target->GetComponent<Bug>()) bug->OnDie();
}

void HazardEffects::KillHedgehog(engine::GameObject* target) {
  if (!target) return;
  // A quill still on its hedgehog counts as the hedgehog.
  if (Hedgehog* hedgehog = target->GetComponentInParent<Hedgehog>()) hedgehog->OnDie();
}

void HazardEffects::ExplodeBomb(engine::GameObject* target) {
  if (!target) return;
  if (Bomb* bomb = target->GetComponent<Bomb>()) bomb->Explode();
}

void HazardEffects::ExplodeTimeBomb(engine::GameObject* target) {
  if (!target) return;
  if (TimeBomb* bomb = target->GetComponentInParent<TimeBomb>()) bomb->Explode();
}

void HazardEffects::ExplodeMushroom(engine::GameObject* target) {
  if (!target) return;
  if (Mushroom* mushroom = target->GetComponent<Mushroom>()) mushroom->Explode();
}

void HazardEffects::BreakStone(engine::GameObject* target) {
  if (!target) return;
  if (BigStone* stone = target->GetComponent<BigStone>()) stone->Broke();
}

void HazardEffects::BreakKey(engine::GameObject* target) {
  if (!target) return;
  if (KeyTurnBase* key = target->GetComponentInParent<KeyTurnBase>()) key->Broke();
}

void HazardEffects::PlayDetached(engine::ParticleSystem* effect, float lifeSeconds) {
  if (!effect) return;
  engine::GameObject* go = effect->gameObject();
  // Leaving the parent comes first, so that a caller may destroy the effect's former owner
  // straight afterwards without taking the effect along.
  go->transform()->SetParent(nullptr, true);
  go->SetActive(true);
  effect->Play();
  engine::Destroy(go, lifeSeconds);
}

bool HazardEffects::HasTag(const std::vector<std::string>& tags, const std::string& tag) {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool HazardEffects::RestedOrFellOut(const engine::Component* thing, double since) {
  if (!thing) return false;
  // Falling out is tested before the body and the waiting time, since it needs neither.
  if (thing->transform()->Position().y < -20.f) return true;
  const auto* body = thing->GetComponent<engine::Rigidbody2D>();
  // A body just released has hardly any vertical speed yet, so rest counts only later: with
  // `since` at 10.0, a still body is not at rest at 11.0 but is at 11.1.
  if (!body || engine::Time::Now() - since <= 1.0) return false;
  return std::fabs(body->velocity.y) < 0.01f;
}

void HazardEffects::ShrinkAndDestroy(engine::GameObject* go, float seconds) {
  if (!go) return;
  engine::Ref<engine::GameObject> ref(go);
  engine::Tweens::Scale(go->transform(), 0.f, seconds).OnComplete([ref] {
    // Something else may have destroyed the object while it was shrinking, hence the test.
    if (engine::GameObject* g = ref.Get()) engine::Destroy(g);
  });
}
