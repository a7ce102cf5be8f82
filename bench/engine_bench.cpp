// Engine core costs: the frame loop over many components, and loading a large scene file.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/ContentLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

using namespace engine;

namespace {

class Spinner : public Component {
 public:
  void Update() override { transform()->Rotate(1); }
};

void BM_FrameWith10000Components(benchmark::State& state) {
  Log::SetConsole(false);
  Engine e;
  Scene* s = e.Scenes().CreateScene("Bench");
  for (int i = 0; i < 10000; ++i) GameObject::Create("S", nullptr, s)->AddComponent<Spinner>();
  // This step runs before the timed loop, so whatever the first frame does once for the new
  // components stays out of the result.
  e.Step(1 / 60.f);
  for (auto _ : state) e.Step(1 / 60.f);
}
BENCHMARK(BM_FrameWith10000Components)->Unit(benchmark::kMillisecond);

void BM_Load500ObjectScene(benchmark::State& state) {
  Log::SetConsole(false);
  Engine e;
  nlohmann::json doc;
  doc["objects"] = nlohmann::json::array();
  // Objects 1 to 10 are roots and every later one hangs under one of them: i = 11 gives parent 11
  // % 10 + 1 = 2, i = 20 gives 1. Parents therefore come before their children in the array.
  for (int i = 1; i <= 500; ++i)
    doc["objects"].push_back({{"id", i},
                              {"name", "Object " + std::to_string(i)},
                              {"parent", i > 10 ? nlohmann::json(i % 10 + 1) : nlohmann::json(nullptr)},
                              {"transform", {{"position", {i * 0.01, 0.5}}, {"rotation", i % 90}}}});
  // The document is built once above, so an iteration times neither building it nor parsing text.
  for (auto _ : state) {
    Scene* s = e.Scenes().CreateScene("Bench");
    auto batch = ContentLoader::LoadJson(doc, "bench", *s, nullptr);
    e.Wake(batch);
    benchmark::DoNotOptimize(batch.size());
    // Removing the objects is untimed, and it keeps them from piling up across iterations.
    state.PauseTiming();
    e.DestroySceneObjects(*s);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Load500ObjectScene)->Unit(benchmark::kMillisecond);

}  // namespace
