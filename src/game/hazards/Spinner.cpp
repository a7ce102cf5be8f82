/*
 * Turns the object by rate times frame time, so its speed does not depend on the frame rate: at
 * 360 degrees per second a 0.02 s frame adds 7.2 degrees.
 */
#include "hazards/Spinner.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"

namespace {
const bool kRegistered = engine::ComponentType<Spinner>("Spinner")
                             .Field("degreesPerSecond", &Spinner::degreesPerSecond)
                             .Register();
}  // namespace

void Spinner::Update() { transform()->Rotate(degreesPerSecond * engine::Time::DeltaTime()); }
