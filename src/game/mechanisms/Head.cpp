/*
 * Turns trigger contacts with other bars into the isHeadLocked flag that Bar::CheckLock reads.
 * Enter sets the flag and exit clears it; both go through Obstacle, so a contact that is filtered
 * out changes nothing.
 */
#include "mechanisms/Head.h"

#include "mechanisms/Bar.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "widgets/BlinkHelper.h"

namespace {

const bool kRegistered =
    engine::ComponentType<Head>("Head").Field("bar", &Head::bar).Field("sparkPS", &Head::sparkPS).Register();

}  // namespace

// The bar found is kept in the field, so later calls skip the search.
Bar* Head::Owner() {
  if (!bar.Get()) bar = gameObject()->GetComponentInParent<Bar>(true);
  return bar.Get();
}

void Head::Awake() { Owner(); }

BlinkHelper* Head::Obstacle(engine::Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag("bar")) return nullptr;
  engine::GameObject* g = other->gameObject();
  // The sensor sits on its own bar; that bar's colliders are not obstacles.
  if (Bar* owner = Owner(); owner && g->GetComponentInParent<Bar>(true) == owner) return nullptr;
  // A tagged object for which no BlinkHelper is found yields null too, so it neither jams the bar
  // nor sparks.
  return g->GetComponentInParent<BlinkHelper>(true);
}

void Head::Signal(BlinkHelper* blink) {
  blink->Blink();
  if (engine::ParticleSystem* spark = sparkPS.Get()) spark->Play();
}

void Head::OnTriggerEnter2D(engine::Collider2D* other) {
  BlinkHelper* blink = Obstacle(other);
  if (!blink) return;
  if (Bar* owner = Owner()) owner->isHeadLocked = true;
  Signal(blink);
}

void Head::OnTriggerExit2D(engine::Collider2D* other) {
  BlinkHelper* blink = Obstacle(other);
  if (!blink) return;
  if (Bar* owner = Owner()) owner->isHeadLocked = false;
  Signal(blink);
}
