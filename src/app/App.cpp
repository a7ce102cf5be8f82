/*
 * Runs the game from start to exit code. RunApp opens the data folder, log and preferences, builds
 * the engine and renderer, creates the systems and starts the game, then steps the engine once per
 * frame until quit is requested or the frame limit is reached. Windowed frames are timed by the
 * clock; headless ones use a fixed step and do not wait. Exit code 2 means no display, 1 a failed
 * start, screenshot or save.
 */
#include "app/App.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/FrameLog.h"
#include "app/FrameOverlay.h"
#include "app/Wiring.h"
#include "platform/engine/ColorPalette.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WindowIcon.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"

using namespace engine;

namespace {

// Taken while the program loads, before main(): the start the first frame is measured from.
const auto kProcessStart = std::chrono::steady_clock::now();

uint64_t ClockSeed() {
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// A variable that is set but empty counts as no display.
bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

}  // namespace

int RunApp(const AppOptions& options) {
  bool headless = options.headless;
  if (!headless && !HasDisplay()) {
    std::fprintf(stderr,
                 "No display found. Run headless:  pinpath --headless --frames 600\n"
                 "or in a virtual display:  xvfb-run -s '-screen 0 1080x1920x24' pinpath\n");
    return 2;
  }
  // The last argument 0 keeps a driver already chosen in the environment. Both are set before the
  // engine and renderer exist, so that SDL finds them when it starts.
  if (headless) {
    // No window and no sound card needed.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  // Comes first because the log and preferences paths below are both asked of DataFolder.
  DataFolder::Set(options.dataDir);
  Log::OpenFile(DataFolder::File("pinpath.log"));
  Prefs::Open(DataFolder::File(Prefs::DEFAULT_FILE_NAME));

  EngineOptions eo;
  eo.headless = headless;
  // Zero means no seed was given, so a run cannot ask for seed 0 itself.
  eo.seed = options.seed ? options.seed : ClockSeed();
  Engine engine(eo);
  auto& render = engine.System<RenderSystem>();
  if (!render.Init({.headless = headless, .width = eo.width, .height = eo.height})) {
    Log::Error("The renderer could not start; try --headless");
    return 1;
  }
  if (!headless)
    if (SDL_Surface* icon = WindowIcon::Draw(64, {.tile = ColorPalette::Get("skyTop"),
                                                  .pin = ColorPalette::Get("coin"),
                                                  .outline = ColorPalette::Get("textOutline")})) {
      render.SetWindowIcon(icon);
      SDL_FreeSurface(icon);
    }
  // Headless runs draw only the last frame, and only when a screenshot is wanted.
  render.SetDrawing(!headless);
  CreateSystems(engine);
  if (!StartGame(engine, options)) return 1;

  FrameLog frameLog;
  if (!options.frameLog.empty() && !frameLog.Open(options.frameLog)) return 1;
  // Declared after the engine so that it is destroyed first: its destructor still calls the
  // renderer.
  FrameOverlay overlay(render);

  using Clock = std::chrono::steady_clock;
  const float fixedFrame = 1.f / 60.f;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(fixedFrame));
  auto last = Clock::now();
  auto deadline = last + period;
  // A headless run always ends.
  const int lastFrame = options.frames > 0 ? options.frames : (headless ? 600 : 0);
  for (int frame = 0; !engine.QuitRequested(); ++frame) {
    if (lastFrame > 0 && frame >= lastFrame) break;
    // Switched on before the step, so that this frame is drawn. With 600 frames that is frame 599,
    // and the loop ends at 600.
    if (headless && !options.screenshot.empty() && frame == lastFrame - 1) render.SetDrawing(true);
    float dt = fixedFrame;
    if (!headless) {
      auto now = Clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      overlay.AddFrame(dt);
      last = now;
    }
    engine.Step(dt);
    // The time is taken before the late systems are created, so their cost is not part of the
    // figure.
    if (frame == 0) {
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                            kProcessStart);
      Log::Info("First frame {} ms after start", ms.count());
      CreateLateSystems(engine);
    }
    if (frameLog.IsOpen()) frameLog.Write(FrameLog::Measure(frame, engine, render));
#ifndef NDEBUG
    for (const SDL_Event& e : render.FrameEvents())
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat) overlay.Toggle();
#endif
    if (!headless && !render.HasVsync()) {
      // Absolute deadlines: a late wake-up shortens the next wait instead of adding up; after a
      // long frame the schedule starts again from now rather than rushing to catch up.
      auto now = Clock::now();
      // With a period of 16.7 ms, waking 2 ms late leaves the deadline alone and the next wait is
      // 2 ms shorter; being 30 ms late moves the deadline to now.
      if (now < deadline)
        std::this_thread::sleep_until(deadline);
      else if (now - deadline > period)
        deadline = now;
      deadline += period;
    }
  }
  // A failed screenshot does not stop the shutdown. Preferences are saved after the quit notice,
  // so values set while handling it are written too.
  int code = 0;
  if (!options.screenshot.empty() && !render.SaveScreenshot(options.screenshot)) code = 1;
  engine.SendApplicationQuit();
  if (!Prefs::Save()) code = 1;
  return code;
}
