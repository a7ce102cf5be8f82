// Cost of one frame of the tween system with many running move tweens.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

namespace {

void BM_AdvanceMoveTweens(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::Engine e;
  engine::Scene* scene = e.Scenes().CreateScene("Bench");
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::GameObject* g = engine::GameObject::Create("Mover", nullptr, scene);
    // Endless yoyo so every tween is still running in every measured frame.
    engine::Tweens::Move(g->transform(), {float(i % 100), 5, 0}, 2.f).SetLoops(-1, engine::LoopType::Yoyo);
  }
  auto& tweens = e.System<engine::TweenSystem>();
  for (auto _ : state) tweens.Advance(1.f / 60.f, 1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AdvanceMoveTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
