/*
 * Turns the object each frame by direction.z times speed times frame time, so the pace does not
 * depend on the frame rate.
 */
#include "mechanisms/RotateSelf.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"

namespace {

const bool kRegistered = engine::ComponentType<RotateSelf>("RotateSelf")
                             .Field("direction", &RotateSelf::direction)
                             .Field("speed", &RotateSelf::speed)
                             .Register();

}  // namespace

void RotateSelf::Start() {
  // An all-zero direction would never turn, so the default replaces it.
  if (direction.x == 0 && direction.y == 0 && direction.z == 0) direction = {0, 0, -1};
}

void RotateSelf::Update() { transform()->Rotate(direction.z * speed * engine::Time::DeltaTime()); }
