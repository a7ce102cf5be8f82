/*
 * Runs one endless back-and-forth move and turns the object as each leg ends; the end point's
 * position is read once, at the start.
 */
#include "city/PoliceController.h"

#include "city/YawFacing.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace {
const bool kRegistered = engine::ComponentType<PoliceController>("PoliceController")
                             .Field("endPoint", &PoliceController::endPoint)
                             .Field("angleForCar", &PoliceController::angleForCar)
                             .Register();
}

void PoliceController::Start() {
  engine::GameObject* end = endPoint.Get();
  if (!end) return;
  engine::Ref<PoliceController> self(this);
  men = engine::Tweens::Move(transform(), end->transform()->Position(), 9)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .OnStepComplete([self] {
              PoliceController* p = self.Get();
              if (!p) return;
              // The sign flips before the turn: from -90, the first end adds 90 to the yaw and the
              // second adds -90, which restores the starting heading.
              p->angleForCar = -p->angleForCar;
              Tessel::CityBuildingModule::SetYawOf(
                  p->gameObject(), Tessel::CityBuildingModule::YawOf(p->gameObject()) + p->angleForCar);
            });
}
