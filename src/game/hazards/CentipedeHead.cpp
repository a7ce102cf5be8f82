/*
 * Drives the centipede by writing a speed to its PathFollower, then lets the segments close up
 * behind the head. Update picks the speed from the stun and the distance to the character;
 * LateUpdate moves the body. Stun and OnDie work through flags that Update reads, and OnDie starts
 * the body's death at the first segment, which hands it on.
 */
#include "hazards/CentipedeHead.h"

#include "character/PathFollower.h"
#include "character/Player.h"
#include "config/GameConfig.h"
#include "framework/SceneObjectSearch.h"
#include "hazards/CentipedeBody.h"
#include "mechanisms/Bar.h"
#include "mechanisms/RotateBar.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"
#include "session/GameController.h"

namespace {
const bool kRegistered = engine::ComponentType<CentipedeHead>("CentipedeHead")
                             .Field("stunPs", &CentipedeHead::stunPs)
                             .Field("distanceFromMcToSlow", &CentipedeHead::distanceFromMcToSlow)
                             .Field("pathFollower", &CentipedeHead::pathFollower)
                             .Field("bodyParts", &CentipedeHead::bodyParts)
                             .Field("spriteParts", &CentipedeHead::spriteParts)
                             .Field("speedChase", &CentipedeHead::speedChase)
                             .Field("speedNormal", &CentipedeHead::speedNormal)
                             .Register();
}  // namespace

void CentipedeHead::Start() {
  if (GameController::isBonusSeconds) {
    if (engine::Transform* parent = transform()->Parent()) {
      const GameConfig* config = GameConfig::Instance();
      // Without a config the centipede waits 5 seconds.
      const float wait = static_cast<float>(config ? config->addSecondModeTimeChaseRvNum : 5);
      // The parent is hidden rather than the head alone, so what hangs beside the head under it
      // disappears too.
      engine::Ref<engine::GameObject> whole(parent->gameObject());
      whole.Get()->SetActive(false);
      // A tween: it runs while the centipede is hidden and dies with it.
      engine::Tweens::DelayedCall(
          wait,
          [whole] {
            if (engine::GameObject* g = whole.Get()) g->SetActive(true);
          },
          whole.Get())
          .SetUpdate(true);
    }
  }
  if (!player.Get())
    for (Player* p : SceneObjectSearch::FindObjectsOfType<Player>())
      if (p->gameObject()->GetScene() == gameObject()->GetScene()) {
        player = p;
        break;
      }
}

void CentipedeHead::Update() {
  PathFollower* follower = pathFollower.Get();
  if (follower && !isDie) {
    // The chase speed also applies when no character was found. With the defaults, a distance of
    // 1.5 gives speed 1, while exactly 2 still gives 3.
    float speed = speedChase;
    if (const Player* p = player.Get()) {
      const float d = (p->transform()->Position().xy() - transform()->Position().xy()).Length();
      if (d < distanceFromMcToSlow) speed = speedNormal;
    }
    // Written every frame, so the end of a stun takes effect at the next Update without restoring
    // a saved speed.
    follower->speed = isStun ? 0 : speed;
  }
}

void CentipedeHead::LateUpdate() {
  CentipedeBody::KeepUpright(transform());
  // After every Update, so the segments close up on where the head ended this frame.
  for (const auto& ref : bodyParts)
    if (CentipedeBody* body = ref.Get()) body->UpdatePosition();
}

void CentipedeHead::OnTriggerEnter2D(engine::Collider2D* other) {
  engine::GameObject* g = other ? other->gameObject() : nullptr;
  // A dead head no longer eats bars or gets stunned while it fades.
  if (!g || isDie) return;
  if (g->CompareTag("bar")) {
    // The collider may sit on a child of the bar, so the parents are searched for both kinds of
    // bar.
    if (Bar* bar = g->GetComponentInParent<Bar>()) bar->RunEffectDissolve();
    if (RotateBar* rotate = g->GetComponentInParent<RotateBar>()) rotate->RunEffectDissolve();
  } else if (g->CompareTag("bomb")) {
    Stun();
  }
}

void CentipedeHead::Stun() {
  isStun = true;
  if (engine::ParticleSystem* ps = stunPs.Get()) {
    // The effect's object is switched off when a stun ends, so it has to be active again before it
    // can play.
    ps->gameObject()->SetActive(true);
    ps->Play();
  }
  engine::Ref<CentipedeHead> self(this);
  // Tied to this head, and the Ref is checked as well, because the head can go before the stun
  // ends.
  engine::Tweens::DelayedCall(
      kStunSeconds,
      [self] {
        CentipedeHead* head = self.Get();
        if (!head) return;
        if (engine::ParticleSystem* ps = head->stunPs.Get()) ps->gameObject()->SetActive(false);
        head->isStun = false;
      },
      this)
      .SetUpdate(true);
}

void CentipedeHead::OnDie() {
  if (isDie) return;
  isDie = true;
  // Update stops writing the speed once isDie is set, so the follower would keep its last speed
  // without this pause.
  if (PathFollower* follower = pathFollower.Get()) follower->Pause();
  if (auto* skeleton = GetComponentInChildren<engine::SkeletonAnimation>())
    if (engine::AnimationState* state = skeleton->State()) state->SetAnimation(0, "Die", false);
  if (!bodyParts.empty())
    if (CentipedeBody* first = bodyParts.front().Get()) first->Die();
  engine::Ref<engine::GameObject> self(gameObject());
  for (const auto& ref : spriteParts)
    if (engine::Renderer* r = ref.Get())
      engine::Tweens::Fade(r, 0, kFadeSeconds).SetUpdate(true).OnComplete([self] {
        if (engine::GameObject* g = self.Get()) g->SetActive(false);
      });
}
