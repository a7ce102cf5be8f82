/*
 * Ends the key's part in the level in one of two ways: the player's touch sends it to the lock, or
 * Broke() loses the level and scatters its fragments. Both paths need the level to be in play and
 * refuse once either flag is set, so whichever runs first decides. `completed` turns true at the
 * touch, a second before onComplete is raised, and TurnBaseCounter relies on it during the flight.
 */
#include "props/KeyTurnBase.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundController.h"
#include "framework/SceneObjectSearch.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "props/TurnBaseCounter.h"
#include "session/GameController.h"

namespace {
const bool kRegistered = engine::ComponentType<KeyTurnBase>("KeyTurnBase")
                             .Field("completePs", &KeyTurnBase::completePs)
                             .Field("locker", &KeyTurnBase::locker)
                             .Field("keyParts", &KeyTurnBase::keyParts)
                             .Field("onComplete", &KeyTurnBase::onComplete)
                             .Register();
}  // namespace

// Counting from the start puts the first on-screen check half a second later.
void KeyTurnBase::Start() { lastCheckTime = static_cast<float>(engine::Time::Now()); }

void KeyTurnBase::Update() {
  const float now = static_cast<float>(engine::Time::Now());
  if (now - lastCheckTime < kCheckSeconds) return;
  lastCheckTime = now;
  if (!OnScreen()) Broke();
}

bool KeyTurnBase::OnScreen() const {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return true;
  const engine::Vec3 p = camera->WorldToScreenPoint(transform()->Position());
  const engine::Vec2 size = engine::Camera::ScreenSize();
  // Only the key's position counts, not its outline. On a screen 1080 wide, x = 0 and x = 1080 are
  // both already outside.
  return p.x > 0 && p.x < size.x && p.y > 0 && p.y < size.y;
}

void KeyTurnBase::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other && other->gameObject()->CompareTag("player")) Complete();
}

void KeyTurnBase::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.gameObject && collision.gameObject->CompareTag("player")) Complete();
}

void KeyTurnBase::Complete() {
  if (completed || broken_ || !GameController::InPlay(gameObject())) return;
  completed = true;
  // Physics is switched off before the flight: an active collider could still touch things on the
  // way, and leftover speed would work against the tween.
  if (auto* collider = GetComponent<engine::Collider2D>()) {
    collider->SetEnabled(false);
    collider->isTrigger = true;
  }
  if (auto* rb = GetComponent<engine::Rigidbody2D>()) {
    rb->bodyType = engine::RigidbodyType2D::Kinematic;
    rb->velocity = {};
    rb->angularVelocity = 0;
  }
  const engine::GameObject* lock = locker.Get();
  // Without a lock the key "flies" to where it already is, so OnArrived() still follows after the
  // same delay.
  const engine::Vec3 to = lock ? lock->transform()->Position() : transform()->Position();
  // The key may be gone before the tween ends, so the callback holds a Ref and checks it instead
  // of using `this`.
  engine::Ref<KeyTurnBase> self(this);
  engine::Tweens::Move(transform(), to, kFlySeconds).OnComplete([self] {
    if (KeyTurnBase* key = self.Get()) key->OnArrived();
  });
  for (TurnBaseCounter* counter : SceneObjectSearch::FindObjectsOfType<TurnBaseCounter>())
    if (counter->gameObject()->GetScene() == gameObject()->GetScene()) counter->OnComplete();
  if (SoundController* sound = SoundController::Instance()) sound->Play(sound->keyComplete);
}

void KeyTurnBase::OnArrived() {
  if (engine::ParticleSystem* ps = completePs.Get()) {
    // The effect is detached first, since as a child it would be hidden together with the key
    // below.
    ps->transform()->SetParent(nullptr, true);
    ps->gameObject()->SetActive(true);
    ps->Play();
  }
  if (engine::GameObject* lock = locker.Get()) lock->SetActive(false);
  gameObject()->SetActive(false);
  // Raised last, so listeners find the lock and the key already hidden.
  onComplete.Invoke();
}

void KeyTurnBase::Broke() {
  if (completed || broken_ || !GameController::InPlay(gameObject())) return;
  broken_ = true;
  if (GameController* game = GameController::Find()) game->Lose();
  const engine::Vec2 centre = transform()->Position().xy();
  gameObject()->SetActive(false);
  for (const auto& ref : keyParts) {
    engine::GameObject* part = ref.Get();
    if (!part) continue;
    // A fragment still parented to the key would stay hidden, because the key has just been
    // deactivated.
    part->transform()->SetParent(nullptr, true);
    part->SetActive(true);
    if (auto* rb = part->GetComponent<engine::Rigidbody2D>())
      AddExplosionForce(rb, engine::Random::Range(300.f, 500.f), centre, 0);
  }
  if (SoundController* sound = SoundController::Instance()) sound->PlayBrokeKeySound();
}

// Pushes the body away from the centre with a strength that depends on its distance r: a force of
// 400 gives 300 at 0.25 units and nothing from 1 unit on. A body exactly at the centre has no
// direction and gets no push. A non-zero upwardsModifier tilts the direction, while the strength
// still follows the untilted distance.
void KeyTurnBase::AddExplosionForce(engine::Rigidbody2D* rb, float explosionForce,
                                    engine::Vec2 explosionPosition, float /*explosionRadius*/,
                                    float upwardsModifier, engine::ForceMode2D mode) {
  if (!rb) return;
  const engine::Vec2 d = rb->transform()->Position().xy() - explosionPosition;
  const float r = d.Length();
  engine::Vec2 direction;
  if (upwardsModifier != 0) {
    const engine::Vec2 lifted{d.x, d.y + upwardsModifier};
    direction = lifted.Length() < 0.00001f ? engine::Vec2{} : lifted.Normalized();
  } else {
    direction = r < 0.00001f ? engine::Vec2{} : d / r;
  }
  rb->AddForce(direction * (explosionForce * std::clamp(1 - r, 0.f, 1.f)), mode);
}
