/*
 * Runs an endless sideways tween on the object's own transform.
 */
#include "widgets/ButtonPulse2.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"

namespace {
const bool kRegistered =
    engine::ComponentType<ButtonPulse2>("ButtonPulse2").Field("offset", &ButtonPulse2::offset).Register();
}  // namespace

void ButtonPulse2::StartAnimation() {
  move_.Kill();
  // Read after the kill, as the base of the move: x 2 with offset 0.5 swings between 2 and 2.5.
  positionX = transform()->Position().x;
  move_ = engine::Tweens::MoveX(transform(), positionX + offset, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
}
