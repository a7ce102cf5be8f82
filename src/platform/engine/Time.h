#pragma once
// Frame time of the running engine. Scaled values follow the time scale (0 freezes the game,
// above 1 fast-forwards it, physics included); unscaled values follow real frame time.
// "Real time since start-up" is the sum of unscaled frame times, so headless runs repeat exactly.
#include <cstdint>

namespace engine {

class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static float FixedDeltaTime();
  // Game (scaled) seconds since start.
  static double Now();
  static double UnscaledTime();
  static double RealtimeSinceStartup();
  static uint64_t FrameCount();
  // Frame deltas are capped to this (seconds) so a stall does not explode the simulation.
  static constexpr float kMaxDeltaTime = 1.f / 3.f;
  static constexpr float kFixedDeltaTime = 0.02f;
};

struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = Time::kFixedDeltaTime;
  double time = 0;
  double unscaledTime = 0;
  double fixedAccumulator = 0;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
