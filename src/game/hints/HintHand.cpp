/*
 * Starts one endless back-and-forth tween on the hand and ends it with the component.
 */
#include "hints/HintHand.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace {
const bool kRegistered = engine::ComponentType<HintHand>("HintHand")
                             .Field("hand", &HintHand::hand)
                             .Field("destination", &HintHand::destination)
                             .Register();
}  // namespace

void HintHand::Start() {
  engine::GameObject* h = hand.Get();
  engine::GameObject* d = destination.Get();
  if (!h || !d) return;
  // The target is read once, in local coordinates, so the hand meets the destination only if both
  // share a parent space. There and back takes 1 s.
  move_ = engine::Tweens::MoveLocal(h->transform(), d->transform()->LocalPosition(), kMoveSeconds)
              .SetEase(engine::Ease::InOutSine)
              .SetLoops(-1, engine::LoopType::Yoyo);
}

void HintHand::OnDestroy() { move_.Kill(); }
