// Cost of one headless frame of the Sandbox scene (every visual facility at once: shapes, text,
// particles, physics bodies, a running rig and a UI canvas), with drawing on and with it off.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/EventSystem.h"

namespace {
using namespace engine;

void BM_SandboxFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Log::SetConsole(false);
  const bool drawing = state.range(0) != 0;
  Engine e(EngineOptions{.headless = true, .seed = 1});
  auto& render = e.System<RenderSystem>();
  if (!render.Init({.headless = true})) {
    state.SkipWithError("the headless renderer did not start");
    return;
  }
  render.SetDrawing(drawing);
  // The systems the game runs with, in the game's order (sound and network play no part here).
  e.System<InputSystem>();
  e.System<EventSystem>();
  PhysicsWorld::Get();
  e.System<TweenSystem>();
  if (!e.Scenes().LoadScene("Sandbox")) {
    state.SkipWithError("the Sandbox scene did not load");
    return;
  }
  // Past the first bursts and the bodies' first bounces: a steady frame.
  e.RunFrames(60, 1.f / 60.f);
  for (auto _ : state) e.Step(1.f / 60.f);
  state.counters["renderers"] = render.LastDrawCount();
}
BENCHMARK(BM_SandboxFrame)->ArgName("drawing")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
