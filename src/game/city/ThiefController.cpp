/*
 * Moves an object between its starting place and the end point without stopping, and turns it at
 * each end. Start builds the endless tween, whose step callback calls Turn.
 */
#include "city/ThiefController.h"

#include "city/YawFacing.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace {
const bool kRegistered = engine::ComponentType<ThiefController>("ThiefController")
                             .Field("endPoint", &ThiefController::endPoint)
                             .Field("angleForCar", &ThiefController::angleForCar)
                             .Register();
}

void ThiefController::Turn() {
  // The old sign picks the yaw: from -180 the field becomes 180 and the yaw is 180; from 180 it
  // becomes -180 and the yaw is 0.
  const float before = angleForCar;
  angleForCar = -angleForCar;
  Tessel::CityBuildingModule::SetYawOf(gameObject(), before == 180 ? 0.f : angleForCar);
}

void ThiefController::Start() {
  engine::GameObject* end = endPoint.Get();
  if (!end) return;
  engine::Ref<ThiefController> self(this);
  men = engine::Tweens::Move(transform(), end->transform()->Position(), 9)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .OnStepComplete([self] {
              if (ThiefController* t = self.Get()) t->Turn();
            });
}
