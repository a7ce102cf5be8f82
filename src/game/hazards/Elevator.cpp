/*
 * Runs a lift as an endless chain of tweens and waits. Travel starts one trip; its completion
 * queues a delay, and the delay starts the opposite trip. Update cuts the chain when the level is
 * over.
 */
#include "hazards/Elevator.h"

#include <cmath>

#include "framework/DelayFunctionHelper.h"
#include "hazards/HazardEffects.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"

namespace {
const bool kRegistered = engine::ComponentType<Elevator>("Elevator")
                             .Field("speed", &Elevator::speed)
                             .Field("yDestination", &Elevator::yDestination)
                             .Field("delayEachTurn", &Elevator::delayEachTurn)
                             .Register();
}  // namespace

void Elevator::Awake() {
  // Travel's completion uses the helper without a null check, so it is added before any trip
  // starts.
  if (!GetComponent<DelayFunctionHelper>()) gameObject()->AddComponent<DelayFunctionHelper>();
}

void Elevator::Start() { StartStep(); }

void Elevator::StartStep() {
  // Recorded before the first trip, because MoveUp returns to this y; a StartStep that sets off
  // later needs it too.
  originPosition = transform()->Position();
  MoveDown();
}

void Elevator::MoveDown() { Travel(yDestination, false); }

void Elevator::MoveUp() { Travel(originPosition.y, true); }

void Elevator::Travel(float y, bool up) {
  isMoveUp = up;
  // Returning here starts no tween, so no completion follows and the chain of trips never begins.
  if (speed <= 0) {
    engine::Log::Warning("Elevator '{}': speed {} never arrives; the lift stays put", Name(), speed);
    return;
  }
  // Recomputed per trip, so the speed holds from any height: from y 10 to 4 at speed 2 takes 3
  // seconds.
  moveTime = std::fabs(y - transform()->Position().y) / speed;
  engine::Tweens::Kill(transform());
  engine::Ref<Elevator> self(this);
  engine::Tweens::MoveY(transform(), y, moveTime).SetEase(engine::Ease::Linear).OnComplete([self, up] {
    Elevator* lift = self.Get();
    if (!lift) return;
    lift->GetComponent<DelayFunctionHelper>()->delayFunction(
        [self, up] {
          Elevator* again = self.Get();
          // A wait is not a tween on the transform, so the kill in Update does not end it; this
          // test stops the next trip.
          if (!again || HazardEffects::LevelOver()) return;
          if (up)
            again->MoveDown();
          else
            again->MoveUp();
        },
        lift->delayEachTurn);
  });
}

void Elevator::Update() {
  if (HazardEffects::LevelOver()) engine::Tweens::Kill(transform());
}
