/*
 * Keeps the display settings in one shared state and hands the screen saver choice to SDL; frame
 * rate and multi-touch are only stored for callers to read.
 */
#include "platform/device/ScreenSettings.h"

#include <SDL.h>

namespace engine {
namespace {

struct State {
  bool keepScreenOn = false;
  int targetFrameRate = 60;
  bool multiTouch = true;
};

State& Screen() {
  static State state;
  return state;
}

// Does nothing before SDL video is up. The choice stays in the state, so ApplyPending can run this
// again later.
void ApplyScreenSaver() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (Screen().keepScreenOn)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

}  // namespace

void ScreenSettings::SetKeepScreenOn(bool keepOn) {
  Screen().keepScreenOn = keepOn;
  ApplyScreenSaver();
}

bool ScreenSettings::KeepScreenOn() { return Screen().keepScreenOn; }
void ScreenSettings::SetTargetFrameRate(int fps) { Screen().targetFrameRate = fps; }
int ScreenSettings::TargetFrameRate() { return Screen().targetFrameRate; }

double ScreenSettings::TargetFrameSeconds() {
  const int fps = Screen().targetFrameRate;
  // 60 gives 1/60 of a second; the test also keeps 0 from being divided by.
  return fps > 0 ? 1.0 / fps : 0.0;
}

void ScreenSettings::SetMultiTouchEnabled(bool enabled) { Screen().multiTouch = enabled; }
bool ScreenSettings::MultiTouchEnabled() { return Screen().multiTouch; }
void ScreenSettings::ApplyPending() { ApplyScreenSaver(); }

}  // namespace engine
