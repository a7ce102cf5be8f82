/*
 * Runs a walking creature that kills the player on touch, keeps track of the bars it meets and
 * dies on contact with another bug or a saw. Collisions and triggers both feed Touch(), which
 * sorts them by tag and gives derived creatures their attack hook. When no bars remain, a delayed
 * call restores the walk. Death raises isDie, which the contact handlers and the delayed call
 * check, and leads through the "Die" animation to the removal of the object.
 */
#include "hazards/Bug.h"

#include <algorithm>

#include "character/Player.h"
#include "framework/DelayFunctionHelper.h"
#include "hazards/CreatureSkeleton.h"
#include "hazards/HazardEffects.h"
#include "platform/anim/TrackEntry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"

namespace {
const bool kRegistered = engine::ComponentType<Bug>("Bug")
                             .Field("canMoving", &Bug::canMoving)
                             .Field("velocity", &Bug::velocity)
                             .Register();
constexpr double kMinCorpseSeconds = 0.5;
constexpr float kWalkOnDelay = 1.f;  // game seconds after the last bar has gone
}  // namespace

void Bug::Start() {
  // With zero velocity the bug gets neither the "Run" animation nor a push.
  if (velocity == engine::Vec2{}) return;
  CreatureSkeleton::Play(this, "Run", true);
  if (auto* body = GetComponent<engine::Rigidbody2D>()) body->velocity = velocity;
}

void Bug::OnAttackMC(Player*) {}

void Bug::Touch(engine::GameObject* other) {
  if (!other || isDie) return;
  const std::string& tag = other->Tag();
  if (tag == "player") {
    // The tagged object may be a child of the player's object, so the component is searched
    // upwards.
    Player* mc = other->GetComponentInParent<Player>();
    if (!mc || mc->isDead || HazardEffects::LevelOver()) return;
    // The hook runs before the kill, so a derived creature can stop and change its animation while
    // the player is still alive.
    OnAttackMC(mc);
    HazardEffects::KillPlayer(other);
  } else if (tag == "bar") {
    // A bar touched again, or by both a collision and a trigger, is listed once.
    if (std::find(listBlock.begin(), listBlock.end(), engine::Ref<engine::GameObject>(other)) ==
        listBlock.end())
      listBlock.emplace_back(other);
  } else if (tag == "bug" || tag == "chainsaw") {
    OnDie();
  }
}

void Bug::OnCollisionEnter2D(const engine::Collision2D& collision) { Touch(collision.gameObject); }

void Bug::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other) Touch(other->gameObject());
}

void Bug::OnCollisionExit2D(const engine::Collision2D& collision) {
  if (isDie) return;
  engine::GameObject* other = collision.gameObject;
  // Bars destroyed in the meantime read as null and go too; left in, they would keep the list from
  // emptying and the bug from walking on.
  std::erase_if(listBlock,
                [other](const engine::Ref<engine::GameObject>& r) { return !r.Get() || r.Get() == other; });
  if (listBlock.empty() && canMoving) WalkOnLater();
}

void Bug::WalkOnLater() {
  auto* delay = GetComponent<DelayFunctionHelper>();
  if (!delay) delay = gameObject()->AddComponent<DelayFunctionHelper>();
  // Held as a reference because the bug may be destroyed during the delay.
  engine::Ref<Bug> self(this);
  delay->delayFunction(
      [self] {
        Bug* bug = self.Get();
        // The state is checked again after the wait. If the last bar leaves at 10.0 s and another
        // arrives at 10.4 s, the call at 11.0 s does nothing, and the next exit that empties the
        // list schedules a new one.
        if (!bug || bug->isDie || !bug->listBlock.empty()) return;
        CreatureSkeleton::Play(bug, "Run", true);
        // Only x is restored, so a fall in progress keeps its vertical speed.
        if (auto* body = bug->GetComponent<engine::Rigidbody2D>()) body->velocity.x = bug->velocity.x;
      },
      kWalkOnDelay);
}

void Bug::OnDie() {
  if (isDie || gameObject()->IsDestroyPending()) return;
  // Set before the rest, so further contacts and a waiting walk-on leave the dying bug alone.
  isDie = true;
  diedAt_ = engine::Time::UnscaledTime();
  if (auto* body = GetComponent<engine::Rigidbody2D>()) {
    body->velocity = {};
    body->bodyType = engine::RigidbodyType2D::Static;
  }
  // With its colliders off, the corpse no longer blocks or touches anything while the animation
  // plays.
  for (engine::Collider2D* c : gameObject()->GetComponents<engine::Collider2D>()) c->SetEnabled(false);

  engine::TrackEntry* entry = CreatureSkeleton::Play(this, "Die", false);
  // Without a track entry there is no completion event to wait for, so removal starts directly.
  if (!entry) {
    RemoveAfterDeath();
    return;
  }
  engine::Ref<Bug> self(this);
  entry->Complete.Add([self](engine::TrackEntry*) {
    if (Bug* bug = self.Get()) bug->RemoveAfterDeath();
  });
}

void Bug::RemoveAfterDeath() {
  // Measured in unscaled time from the moment of death. An animation that took 0.8 s leads to
  // removal at once; one that took 0.3 s adds a full 0.5 s more, so the corpse goes after about
  // 0.8 s.
  const double since = engine::Time::UnscaledTime() - diedAt_;
  if (since > kMinCorpseSeconds) {
    engine::Destroy(gameObject());
    return;
  }
  engine::Ref<engine::GameObject> go(gameObject());
  engine::Tweens::DelayedCall(static_cast<float>(kMinCorpseSeconds), [go] {
    if (engine::GameObject* g = go.Get()) engine::Destroy(g);
  }).SetUpdate(true);
}
