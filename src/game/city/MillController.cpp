/*
 * Starts a single endless tween on its own transform and keeps no handle to it, so nothing in this
 * class stops or retimes it.
 */
#include "city/MillController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace {
const bool kRegistered = engine::ComponentType<MillController>("MillController").Register();
}

void MillController::Start() {
  engine::Tweens::LocalRotate(transform(), 359, 0.05f, engine::RotateMode::FastBeyond360)
      .SetRelative()
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Incremental);
}
