/*
 * Keeps the first controller as the registered one and destroys the object of a later one. The
 * reference is cleared through the static resets, so the next run can register afresh.
 */
#include "framework/TesselGameController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticResets.h"

namespace Tessel {

engine::Ref<TesselGameController> TesselGameController::baseInstance_;

void TesselGameController::OnCreated() {
  static const bool kResetRegistered =
      engine::StaticResets::Add("TesselGameController", [] { baseInstance_.Reset(); });
  (void)kResetRegistered;
  // A repeated call on the registered controller is not a conflict; it stores itself again.
  if (TesselGameController* current = baseInstance_.Get(); current && current != this) {
    engine::Log::Error("You are trying to create more than one instance of GameController");
    engine::Destroy(gameObject());
  } else {
    baseInstance_ = this;
  }
  engine::DontDestroyOnLoad(gameObject());
}

}  // namespace Tessel
