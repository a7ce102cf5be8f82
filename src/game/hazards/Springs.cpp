/*
 * Throws the tagged bodies that collide with it and wobbles its own height. The collision handler
 * filters, Bump() supplies the configured force and Throw() applies it.
 */
#include "hazards/Springs.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"

namespace {
const bool kRegistered = engine::ComponentType<Springs>("Springs").Field("force", &Springs::force).Register();

bool Bounces(const engine::GameObject* go) {
  return go->CompareTag("player") || go->CompareTag("bug") || go->CompareTag("bomb") ||
         go->CompareTag("turnBaseKey") || go->CompareTag("hedgehog");
}
}  // namespace

// Kept from before the first bump, so a wobble that is cut short cannot shift the height later
// ones return to.
void Springs::Start() { originScaleY = transform()->LocalScale().y; }

void Springs::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.gameObject || !Bounces(collision.gameObject)) return;
  if (collision.rigidbody) Bump(collision.rigidbody);
}

void Springs::Bump(engine::Rigidbody2D* rb) { Throw(rb, force); }

void Springs::Throw(engine::Rigidbody2D* rb, engine::Vec2 f) {
  if (!rb) return;
  PlayBumpAnimation();
  // Clearing the fall speed first keeps the throw from being weakened by a long drop; sideways
  // speed stays.
  rb->velocity.y = 0;
  rb->AddForce(f);
}

void Springs::PlayBumpAnimation() {
  engine::Transform* t = transform();
  // A wobble still running would compete with the new one for the same scale.
  engine::Tweens::Kill(t);
  const float s = originScaleY;
  engine::Sequence seq = engine::Tweens::NewSequence();
  // From a height of 1 the steps are 0.8, 1.2, 0.9, 1.1 and 1, half a second in all.
  for (float step : {s - 0.2f, s + 0.2f, s - 0.1f, s + 0.1f, s})
    seq.Append(engine::Tweens::ScaleY(t, step, 0.1f));
}
