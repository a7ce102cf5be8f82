/*
 * Swings the wheel with an endless yoyo tween and turns the arrow's collider hits into multiplier
 * changes. StartRotate hooks the arrow's callback, which feeds OnArrowEnter; StopRotate ends the
 * swing and switches the arrow's collider off. GetValue and RunCompleteAnim work from the arrow's
 * selectedItem, not from lastValue, which only filters repeated reports.
 */
#include "screens/RouletteHandler.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "screens/RouletteArrow.h"
#include "screens/RouletteBoardItem.h"
#include "screens/RouletteItemCollider.h"

namespace {
const bool kRegistered = engine::ComponentType<RouletteHandler>("RouletteHandler")
                             .Field("rotateTransform", &RouletteHandler::rotateTransform)
                             .Field("rouletteArrow", &RouletteHandler::rouletteArrow)
                             .Field("rangeRotateZ", &RouletteHandler::rangeRotateZ)
                             .Field("speed", &RouletteHandler::speed)
                             .Field("easeType", &RouletteHandler::easeType)
                             .Register();

RouletteBoardItem* BoardOf(RouletteItemCollider* item) {
  return item ? item->rouletteBoardItem.Get() : nullptr;
}
}  // namespace

void RouletteHandler::StartRotate() {
  rotateTween.Kill();
  // Forgets the previous spin, so the first segment entered is reported even if its multiplier was
  // the last one seen.
  lastValue = -1;
  RouletteArrow* arrow = rouletteArrow.Get();
  if (arrow) {
    // The arrow keeps this callback, so it holds a Ref and not a bare `this`: a hit after the
    // handler is gone is ignored.
    arrow->onColliderEnter = [self = engine::Ref<RouletteHandler>(this)](RouletteItemCollider* item) {
      if (RouletteHandler* h = self.Get()) h->OnArrowEnter(item);
    };
    arrow->ActiveCollider(true);
  }
  engine::GameObject* wheelObject = rotateTransform.Get();
  if (!wheelObject) return;
  engine::Transform* wheel = wheelObject->transform();
  // The swing starts at one end so that each leg covers the whole range: with 60, from -60 to 60
  // and back.
  wheel->SetLocalRotation(-rangeRotateZ);
  rotateTween = engine::Tweens::LocalRotate(wheel, rangeRotateZ, speed)
                    .SetEase(easeType)
                    .SetLoops(-1, engine::LoopType::Yoyo);
}

void RouletteHandler::StopRotate() {
  rotateTween.Kill();
  if (RouletteArrow* arrow = rouletteArrow.Get()) arrow->ActiveCollider(false);
}

int RouletteHandler::GetValue() const {
  RouletteArrow* arrow = rouletteArrow.Get();
  RouletteBoardItem* board = arrow ? BoardOf(arrow->selectedItem.Get()) : nullptr;
  return board ? board->multiValue : 0;
}

void RouletteHandler::RunCompleteAnim() {
  RouletteArrow* arrow = rouletteArrow.Get();
  if (RouletteBoardItem* board = arrow ? BoardOf(arrow->selectedItem.Get()) : nullptr)
    board->RunCompleteAnim();
}

void RouletteHandler::OnArrowEnter(RouletteItemCollider* item) {
  RouletteBoardItem* board = BoardOf(item);
  // Entering segments worth 2, 2 and 3 in turn reports 2 and then 3.
  if (!board || board->multiValue == lastValue) return;
  lastValue = board->multiValue;
  if (onValueChange) onValueChange(lastValue);
}
