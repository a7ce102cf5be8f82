/*
 * Polls the lock object on each physics step and, once it is gone, makes a single MoveUp() or
 * MoveDown() call; `moved` blocks any further start from here.
 */
#include "hazards/LockedElevator.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace {
const bool kRegistered = engine::ComponentType<LockedElevator>("LockedElevator")
                             .Base<Elevator>()
                             .Field("lockObject", &LockedElevator::lockObject)
                             .Field("isMoveUp", &LockedElevator::isMoveUpFirst)
                             .Register();
}  // namespace

void LockedElevator::StartStep() { originPosition = transform()->Position(); }

void LockedElevator::FixedUpdate() {
  if (moved) return;
  engine::GameObject* lock = lockObject.Get();
  // A lock already marked for destruction counts as gone, and so does an unset one.
  if (lock && !lock->IsDestroyPending()) return;
  moved = true;
  if (isMoveUpFirst)
    MoveUp();
  else
    MoveDown();
}
