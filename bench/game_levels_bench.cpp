// Level costs: loading each shipped level scene (reported per level, and as median and max over
// the campaign), headless frames of the heaviest level with drawing off (simulation only), heap
// allocations per frame of idle levels (counted by a replaced global allocator), each level's
// cost per frame while its solution plays, and headless autoplay of the campaign against real
// time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "BuildInfo.h"
#include "app/App.h"
#include "app/Wiring.h"
#include "autoplay/LevelSolution.h"
#include "autoplay/SolutionPlayer.h"
#include "character/Player.h"
#include "framework/EventSystemServiceStatic.h"
#include "persistence/SaveController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectSearch.h"
#include "platform/engine/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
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
  state.counters["ms_per_frame"] = benchmark::Counter(
      600.0 * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_HeaviestLevelFrame)->Unit(benchmark::kMillisecond);

// --- per-frame costs -------------------------------------------------------------------------

// Every operator new of this program is counted while `g_counting` is set.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void* Allocate(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

// Runs the level with nobody touching it; counts allocations over `frames` frames after a
// warm-up that lets everything set up (caches, first contacts, pools).
double IdleAllocationsPerFrame(const std::string& level, int warmUp, int frames) {
  World w;
  if (!LaunchOptions::LoadLevelAlone(level)) return -1;
  w.engine.RunFrames(warmUp);
  g_allocations = 0;
  g_counting = true;
  w.engine.RunFrames(frames);
  g_counting = false;
  EventSystemServiceStatic::Clear();
  return double(g_allocations.load()) / frames;
}

// Heap allocations per frame of each idle level (simulation, drawing off): the worst level's
// figure, and the mean over the campaign.
void BM_IdleLevelAllocations(benchmark::State& state) {
  Prepare();
  const std::vector<std::string> levels = Levels();
  double worst = 0, sum = 0;
  std::string worstName;
  for (auto _ : state) {
    worst = sum = 0;
    for (const std::string& name : levels) {
      const double perFrame = IdleAllocationsPerFrame(name, static_cast<int>(state.range(0)), 300);
      if (perFrame > 0) state.counters[name + " allocs"] = perFrame;
      if (perFrame < 0) state.SkipWithError(("level did not load: " + name).c_str());
      sum += perFrame;
      if (perFrame > worst || worstName.empty()) {
        worst = perFrame;
        worstName = name;
      }
    }
  }
  state.SetLabel("worst: " + worstName);
  state.counters["allocs_per_frame_max"] = worst;
  state.counters["allocs_per_frame_mean"] = levels.empty() ? 0 : sum / double(levels.size());
}
// Warm-up of 2 s, and of 10 s: by then one-off events (a bomb going off, a first chase, pools
// and lists growing to what the level needs) are over and what remains is the steady state.
BENCHMARK(BM_IdleLevelAllocations)->Arg(120)->Arg(600)->Unit(benchmark::kMillisecond)->Iterations(1);

// Each level played by its solution until it is won or lost (or its time budget ends): the
// simulation's CPU time per frame, per level (µs), the slowest level and the median.
void BM_LevelWithSolution(benchmark::State& state) {
  Prepare();
  const std::vector<std::string> levels = Levels();
  std::vector<std::pair<double, std::string>> perLevel;
  for (auto _ : state) {
    perLevel.clear();
    for (const std::string& name : levels) {
      World w;
      Scene* s = LaunchOptions::LoadLevelAlone(name);
      LevelSolution* solution = s ? LevelSolution::FindIn(s) : nullptr;
      if (!solution) {
        state.SkipWithError(("level without a solution: " + name).c_str());
        return;
      }
      GameObject::Create("Autoplay", nullptr, s)->AddComponent<SolutionPlayer>();
      Ref<Player> player = FindObjectOfType<Player>(true);
      const int maxFrames = static_cast<int>(solution->timeBudget * 60) + 1;
      int frames = 0;
      const std::clock_t c0 = std::clock();
      while (frames < maxFrames && player.Get() && !player->isDead && !SolutionPlayer::HasWon(player.Get())) {
        w.engine.Step(1.f / 60.f);
        ++frames;
      }
      const double us = 1e6 * double(std::clock() - c0) / CLOCKS_PER_SEC;
      perLevel.push_back({us / std::max(frames, 1), name});
      EventSystemServiceStatic::Clear();
      SaveController::UnloadProfile();
    }
  }
  if (perLevel.empty()) return;
  for (auto& [us, name] : perLevel) state.counters[name + " us"] = us;
  std::sort(perLevel.begin(), perLevel.end());
  state.SetLabel("slowest: " + perLevel.back().second);
  state.counters["us_per_frame_max"] = perLevel.back().first;
  state.counters["us_per_frame_median"] = perLevel[perLevel.size() / 2].first;
}
BENCHMARK(BM_LevelWithSolution)->Unit(benchmark::kMillisecond)->Iterations(1);

// The campaign played by autoplay headless as the game runs it (`--headless --autoplay`), 600 s
// of game time: how many times faster than real time.
void BM_AutoplayCampaign(benchmark::State& state) {
  Prepare();
  constexpr int kFrames = 600 * 60;
  double wall = 0, cpu = 0;
  for (auto _ : state) {
    Prefs::Close();
    std::filesystem::remove_all("/tmp/pinpath-bench-data");
    DataFolder::Set("/tmp/pinpath-bench-data");
    Prefs::Open(DataFolder::File(Prefs::DEFAULT_FILE_NAME));
    EventSystemServiceStatic::Clear();
    SaveController::UnloadProfile();
    Engine engine(EngineOptions{.headless = true, .contentRoot = Content(), .seed = 1});
    auto& render = engine.System<RenderSystem>();
    render.Init({.headless = true});
    render.SetDrawing(false);
    CreateSystems(engine);
    AppOptions options;
    options.headless = options.autoplay = true;
    if (!StartGame(engine, options)) {
      state.SkipWithError("the game did not start");
      return;
    }
    auto t0 = std::chrono::steady_clock::now();
    const std::clock_t c0 = std::clock();
    // As the app does: the sound starts after the first frame.
    engine.Step(1.f / 60.f);
    CreateLateSystems(engine);
    engine.RunFrames(kFrames - 1);
    cpu += double(std::clock() - c0) / CLOCKS_PER_SEC;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  // Against the process's CPU time as well: on a loaded machine the wall clock also counts waits.
  state.counters["x_real_time"] = wall > 0 ? 600.0 * double(state.iterations()) / wall : 0;
  state.counters["x_real_time_cpu"] = cpu > 0 ? 600.0 * double(state.iterations()) / cpu : 0;
}
BENCHMARK(BM_AutoplayCampaign)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// The counting allocator: every form of operator new of this program goes through Allocate.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
