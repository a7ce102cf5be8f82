/*
 * Forwards each call to the TimeState of the current engine and holds no clock of its own.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Engine.h"

namespace engine {
namespace {
TimeState& T() { return Engine::Current().TimeData(); }
}  // namespace

// Inside a fixed step this gives the fixed step length, so the same movement code suits both kinds
// of update.
float Time::DeltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::UnscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::TimeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
float Time::FixedDeltaTime() { return T().fixedDeltaTime; }
double Time::Now() { return T().time; }
double Time::UnscaledTime() { return T().unscaledTime; }
double Time::RealtimeSinceStartup() { return T().unscaledTime; }
uint64_t Time::FrameCount() { return T().frameCount; }

}  // namespace engine
