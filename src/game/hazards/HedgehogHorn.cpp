/*
 * Adds an attached state to Rosin's falling drop: a quill is a trigger on its hedgehog until
 * Active() makes it a free solid body. Contacts arrive through Rosin's handlers, which call the
 * CheckCollision() override here; it settles what concerns hedgehogs and passes other contacts on
 * to Rosin. Rosin's Update() later shrinks the spent quill away.
 */
#include "hazards/HedgehogHorn.h"

#include "hazards/HazardEffects.h"
#include "hazards/Hedgehog.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
const bool kRegistered = engine::ComponentType<HedgehogHorn>("HedgehogHorn").Base<Rosin>().Register();
}  // namespace

void HedgehogHorn::Awake() {
  if (auto* c = GetComponent<engine::Collider2D>()) c->isTrigger = true;
}

void HedgehogHorn::Active() {
  auto* body = GetComponent<engine::Rigidbody2D>();
  if (!body) body = gameObject()->AddComponent<engine::Rigidbody2D>();
  // Detaching and launching happen on the first call only, so a later one does not give a flying
  // quill new speed.
  if (!isActive) {
    isActive = true;
    startTime = engine::Time::Now();
    body->bodyType = engine::RigidbodyType2D::Dynamic;
    if (auto* c = GetComponent<engine::Collider2D>()) c->isTrigger = false;
    transform()->SetParent(nullptr, true);
    // Up() follows the quill's rotation: turned by 90 degrees it points along -x, giving a
    // velocity of (-20, 0).
    body->velocity = transform()->Up() * kShotSpeed;
  }
  body->bodyType = engine::RigidbodyType2D::Dynamic;
}

Hedgehog* HedgehogHorn::Owner() const {
  // A launched quill has no parent, so this returns null and the attached-only cases are skipped.
  engine::Transform* parent = transform()->Parent();
  return parent ? parent->gameObject()->GetComponentInParent<Hedgehog>() : nullptr;
}

void HedgehogHorn::CheckCollision(engine::GameObject* obj) {
  if (!obj) return;
  const std::string& tag = obj->Tag();
  if (Hedgehog* owner = Owner()) {
    // Still on its hedgehog: what it pricks there takes the hedgehog with it.
    if (tag == "bomb") {
      HazardEffects::ExplodeBomb(obj);
      owner->OnDie();
    } else if (tag == "bug") {
      HazardEffects::KillBug(obj);
      owner->OnDie();
    } else if (tag == "mushroom") {
      HazardEffects::ExplodeMushroom(obj);
    }
  }
  if (tag == "hedgehog") {
    Hedgehog* other = obj->GetComponent<Hedgehog>();
    // A quill may touch the hedgehog it belongs to, while attached or on its way out, without
    // killing it.
    if (other && !other->IsMyHorn(this)) other->OnDie();
    return;
  }
  Rosin::CheckCollision(obj);
}
