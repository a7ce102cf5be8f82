// Level costs: loading each shipped level scene (reported per level, and as median and max over
// the campaign), and headless frames of the heaviest level with drawing off (simulation only).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "BuildInfo.h"
#include "framework/EventSystemServiceStatic.h"
#include "persistence/SaveController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/EventSystem.h"
#include "session/LaunchOptions.h"

using namespace engine;

namespace {

std::string Content() { return std::string(PINPATH_SOURCE_DIR) + "/content"; }

struct World {
  World() : engine(EngineOptions{.headless = true, .contentRoot = Content(), .seed = 1}) {
    engine.System<InputSystem>();
    engine.System<EventSystem>();
    PhysicsWorld::Get();
    engine.System<TweenSystem>();
  }
  Engine engine;
};

std::vector<std::string> Levels() {
  Log::SetConsole(false);
  World w;
  std::vector<std::string> out;
  for (const std::string& s : w.engine.Scenes().BuildList())
    if (LaunchOptions::IsLevelScene(s)) out.push_back(s);
  return out;
}

void Prepare() {
  Log::SetConsole(false);
  DataFolder::Set("/tmp/pinpath-bench-data");
  Prefs::Close();
  EventSystemServiceStatic::Clear();
  SaveController::UnloadProfile();
}

// Loads every level once per iteration into a fresh session and reports the median and the
// slowest load over the campaign (engine set-up excluded).
void BM_LoadEachLevel(benchmark::State& state) {
  Prepare();
  const std::vector<std::string> levels = Levels();
  std::vector<double> all;
  for (auto _ : state) {
    for (const std::string& name : levels) {
      World w;
      auto t0 = std::chrono::steady_clock::now();
      Scene* s = LaunchOptions::LoadLevelAlone(name);
      auto t1 = std::chrono::steady_clock::now();
      if (!s) state.SkipWithError(("level did not load: " + name).c_str());
      all.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      EventSystemServiceStatic::Clear();
    }
  }
  if (all.empty()) return;
  std::sort(all.begin(), all.end());
  state.counters["levels"] = double(levels.size());
  state.counters["median_ms"] = all[all.size() / 2];
  state.counters["max_ms"] = all.back();
}
BENCHMARK(BM_LoadEachLevel)->Unit(benchmark::kMillisecond);

// One simulated frame of the level with the most objects, drawing off.
void BM_HeaviestLevelFrame(benchmark::State& state) {
  Prepare();
  std::string heaviest;
  size_t most = 0;
  for (const std::string& name : Levels()) {
    World w;
    if (Scene* s = LaunchOptions::LoadLevelAlone(name); s && s->AllObjects().size() > most) {
      most = s->AllObjects().size();
      heaviest = name;
    }
    EventSystemServiceStatic::Clear();
  }
  World w;
  if (heaviest.empty() || !LaunchOptions::LoadLevelAlone(heaviest)) {
    state.SkipWithError("no level loads");
    return;
  }
  state.SetLabel(heaviest + ", " + std::to_string(most) + " objects");
  // 600 frames per iteration: ten seconds of play, the level mostly idle as after a load.
  for (auto _ : state)
    for (int i = 0; i < 600; ++i) w.engine.Step(1.f / 60.f);
  state.counters["ms_per_frame"] =
      benchmark::Counter(600.0 * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_HeaviestLevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace
