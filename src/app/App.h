#pragma once
// The application around the engine: data folder, log file, preferences, the window (unless
// headless) and the frame loop with its real clock or, headless, a fixed 1/60 s step.
#include <cstdint>
#include <string>

struct AppOptions {
  bool headless = false;
  int frames = 0;  // 0: until the window closes
  std::string dataDir;
  uint64_t seed = 0;  // 0: from the clock
  std::string scene;
  std::string level;
  bool autoplay = false;
  std::string mode;  // "normal", "chase" or "challenge": the play mode the gameplay screen starts in
  std::string screenshot;
  std::string frameLog;  // one line per frame: frame, fixed steps, update, physics, draw, present
  float monkey = 0;      // seconds of seeded random input, then a check of the saved files (0: none)
};

// Runs the game; returns the process exit code.
int RunApp(const AppOptions& options);
