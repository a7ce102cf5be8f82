/*
 * Drags a chain of segments along behind a leader and fades the chain out one segment after
 * another. UpdatePosition turns a segment and then pulls it closer, so it has to run after its
 * leader has moved in the same frame. Die hides its own segment and passes the death on through
 * Follower.
 */
#include "hazards/CentipedeBody.h"

#include <cmath>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"

namespace {
const bool kRegistered = engine::ComponentType<CentipedeBody>("CentipedeBody")
                             .Field("Leader", &CentipedeBody::Leader)
                             .Field("Follower", &CentipedeBody::Follower)
                             .Field("spriteParts", &CentipedeBody::spriteParts)
                             .Register();
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 0.017453292519943295f;

void SetSpeed(engine::GameObject* g, float speed) {
  if (auto* anim = g->GetComponent<engine::SkeletonAnimation>()) anim->timeScale = speed;
  // Recurses through the whole subtree, so animations on nested children get the same speed.
  for (engine::Transform* child : g->transform()->Children()) SetSpeed(child->gameObject(), speed);
}
}  // namespace

void CentipedeBody::Start() {
  // The legs of the segments do not step in unison.
  SetSpeed(gameObject(), engine::Random::Range(0.7f, 1.3f));
}

void CentipedeBody::KeepUpright(engine::Transform* part) {
  engine::Vec3 scale = part->LocalScale();
  // The small negative limit keeps a vertical part, whose cosine is only roughly 0, from
  // flickering between both states. At 180 degrees the cosine is -1 and y is mirrored; at 90 it
  // stays positive.
  const float upright = std::cos(part->Rotation() * kDegToRad) < -0.01f ? -1.f : 1.f;
  // The sign is dropped first, so calling this every frame does not toggle the mirror.
  scale.y = std::fabs(scale.y) * upright;
  part->SetLocalScale(scale);
}

void CentipedeBody::UpdatePosition() {
  engine::GameObject* leader = Leader.Get();
  if (!leader) return;
  const engine::Vec3 self = transform()->Position();
  const engine::Vec3 target = leader->transform()->Position();
  const engine::Vec2 d{target.x - self.x, target.y - self.y};
  const float length = d.Length();
  // At practically no distance there is no direction to face, and the division below would fail.
  if (length < 1e-5f) return;
  transform()->SetRotation(std::atan2(d.y, d.x) * kRadToDeg);
  KeepUpright(transform());
  // Tested after the turn: a segment that is close enough still faces its leader but is not pushed
  // back.
  if (length <= kGap) return;
  // Covers just the excess: with the leader 3 units away the segment moves 2 and ends 1 behind.
  const engine::Vec2 step = d / length * (length - kGap);
  transform()->SetPosition({self.x + step.x, self.y + step.y, self.z});
}

void CentipedeBody::Die() {
  if (dying_) return;
  dying_ = true;
  engine::Ref<engine::GameObject> self(gameObject());
  for (const auto& ref : spriteParts)
    if (engine::Renderer* r = ref.Get())
      engine::Tweens::Fade(r, 0, kFadeSeconds).SetUpdate(true).OnComplete([self] {
        if (engine::GameObject* g = self.Get()) g->SetActive(false);
      });
  // Without sprites no fade would finish and hide the object, so it is hidden at once.
  if (spriteParts.empty()) gameObject()->SetActive(false);
  engine::Ref<CentipedeBody> next = Follower;
  // The delay is half the fade, so the follower starts to fade while this segment is still half
  // visible.
  engine::Tweens::DelayedCall(kNextDeathSeconds, [next] {
    if (CentipedeBody* body = next.Get()) body->Die();
  }).SetUpdate(true);
}
