/*
 * Drops the two halves of a bridge when a "chainsaw" enters its trigger. Break() may also be
 * called directly and acts once; a half that is not set is skipped.
 */
#include "hazards/Bridge.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
const bool kRegistered = engine::ComponentType<Bridge>("Bridge")
                             .Field("part1", &Bridge::part1)
                             .Field("part2", &Bridge::part2)
                             .Register();
}  // namespace

void Bridge::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other && other->gameObject()->CompareTag("chainsaw")) Break();
}

void Bridge::Break() {
  if (isBreak) return;
  isBreak = true;
  if (engine::Rigidbody2D* a = part1.Get()) {
    // Made dynamic before the kick, because forces act only on dynamic bodies.
    a->bodyType = engine::RigidbodyType2D::Dynamic;
    // Mostly upward with a slight push to the left; the other half gets the same lift and a push
    // to the right, which parts them.
    a->AddForceAtPosition({-10, 200}, {1, 0});
  }
  if (engine::Rigidbody2D* b = part2.Get()) {
    b->bodyType = engine::RigidbodyType2D::Dynamic;
    b->AddForceAtPosition({10, 200}, {0, 1});
  }
  if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
}
