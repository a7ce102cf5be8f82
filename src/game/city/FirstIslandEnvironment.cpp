/*
 * Moves two vehicles along endless back-and-forth tweens and varies their pace. Start builds one
 * tween per vehicle through Drive, then runs a PauseLoop for each tween that exists. The loop
 * never touches the path; it only eases the tween's time scale down to 0 and back to 1, so a
 * vehicle resumes from where it stopped.
 */
#include "city/FirstIslandEnvironment.h"

#include "city/YawFacing.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/tween/Tweens.h"

namespace {
using Self = FirstIslandEnvironment;
const bool kRegistered = engine::ComponentType<Self>("FirstIslandEnvironment")
                             .Field("_helicopter", &Self::_helicopter)
                             .Field("_car", &Self::_car)
                             .Field("_carPoint", &Self::_carPoint)
                             .Field("_heliPoint", &Self::_heliPoint)
                             .Field("angleForCar", &Self::angleForCar)
                             .Field("angleForHeli", &Self::angleForHeli)
                             .Register();
using Tessel::CityBuildingModule::SetYawOf;
using Tessel::CityBuildingModule::YawOf;
}  // namespace

engine::Tween FirstIslandEnvironment::Drive(engine::GameObject* vehicle, engine::GameObject* point,
                                            float seconds, float* angle) {
  // Without a vehicle or a target the tween is empty, and Start then skips its pause loop.
  if (!vehicle || !point) return {};
  engine::Ref<engine::GameObject> ref(vehicle);
  return engine::Tweens::Move(vehicle->transform(), point->transform()->Position(), seconds)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .OnStepComplete([ref, angle] {
        *angle = -*angle;
        // The sign flips before each turn, so the turns cancel out: with an angle of 90 a vehicle
        // at yaw 0 turns to -90 at the far end and back to 0 at the start. The angle is changed
        // through a pointer to the component's own field, which must outlive the tween.
        if (engine::GameObject* v = ref.Get()) SetYawOf(v, YawOf(v) + *angle);
      });
}

void FirstIslandEnvironment::Start() {
  _carTween = Drive(_car.Get(), _carPoint.Get(), 9, &angleForCar);
  _heliTween = Drive(_helicopter.Get(), _heliPoint.Get(), 12, &angleForHeli);
  if (_carTween) StartCoroutine(PauseLoop(&_carTween));
  if (_heliTween) StartCoroutine(PauseLoop(&_heliTween));
}

engine::Coroutine FirstIslandEnvironment::PauseLoop(engine::Tween* movement) {
  auto easeTo = [this, movement](float to) {
    engine::Tween m = *movement;
    engine::Tweens::To<float>([m] { return m.TimeScale(); }, [m](float v) mutable { m.SetTimeScale(v); }, to,
                              1.f, this)
        .SetEase(engine::Ease::InOutSine);
  };
  for (;;) {
    co_await engine::WaitForSeconds(engine::Random::Range(5.f, 10.f));
    easeTo(0);
    // The first second covers the slowdown, leaving 2 to 6 s at a standstill.
    co_await engine::WaitForSeconds(1 + engine::Random::Range(2.f, 6.f));
    easeTo(1);
    // One second to regain speed and one more at full speed before the next random wait begins.
    co_await engine::WaitForSeconds(1 + 1);
  }
}
