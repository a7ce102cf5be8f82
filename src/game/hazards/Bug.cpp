#include "hazards/Bug.h"

#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/TrackEntry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"

namespace {
const bool kRegistered = engine::ComponentType<Bug>("Bug")
                             .Field("canMoving", &Bug::canMoving)
                             .Field("velocity", &Bug::velocity)
                             .Register();
constexpr double kMinCorpseSeconds = 0.5;
}  // namespace

void Bug::OnDie() {
  if (isDie || gameObject()->IsDestroyPending()) return;
  isDie = true;
  diedAt_ = engine::Time::UnscaledTime();
  if (auto* body = GetComponent<engine::Rigidbody2D>()) {
    body->velocity = {};
    body->bodyType = engine::RigidbodyType2D::Static;
  }
  for (engine::Collider2D* c : gameObject()->GetComponents<engine::Collider2D>()) c->SetEnabled(false);

  auto* skeleton = GetComponentInChildren<engine::SkeletonAnimation>();
  engine::TrackEntry* entry =
      skeleton && skeleton->State() ? skeleton->State()->SetAnimation(0, "Die", false) : nullptr;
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
