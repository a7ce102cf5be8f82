// Cost of one physics fixed step: 300 falling stones (circles) bouncing down through rows of
// pins (thin static boxes), contacts delivered to a listener on every stone.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
using namespace engine;

struct Counter : Component {
  int contacts = 0;
  void OnCollisionEnter2D(const Collision2D&) override { ++contacts; }
  void OnCollisionStay2D(const Collision2D&) override { ++contacts; }
};

void Build(Scene* scene, int stones) {
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 7; ++col) {
      GameObject* pin = GameObject::Create("pin", nullptr, scene);
      pin->transform()->SetPosition({-2.7f + col * 0.9f + (row % 2) * 0.45f, -4.f + row * 0.8f, 0});
      pin->transform()->SetRotation(row % 2 ? 20.f : -20.f);
      pin->AddComponent<BoxCollider2D>()->size = {0.6f, 0.06f};
    }
  GameObject* floor = GameObject::Create("floor", nullptr, scene);
  floor->transform()->SetPosition({0, -5, 0});
  floor->AddComponent<BoxCollider2D>()->size = {6, 0.2f};
  for (int i = 0; i < stones; ++i) {
    GameObject* s = GameObject::Create("stone", nullptr, scene);
    s->transform()->SetPosition({Random::Range(-2.6f, 2.6f), Random::Range(3.f, 9.f), 0});
    s->AddComponent<Rigidbody2D>();
    s->AddComponent<CircleCollider2D>()->radius = 0.08f;
    s->AddComponent<Counter>();
  }
}

// Each iteration drops a fresh set and runs 150 steps (3 s of game time): stones falling,
// piling and settling.
void BM_FallingStones(benchmark::State& state) {
  Log::SetConsole(false);
  const int kSteps = 150;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>(EngineOptions{.headless = true, .seed = 7});
    Scene* scene = engine->Scenes().CreateScene("Bench");
    Build(scene, static_cast<int>(state.range(0)));
    PhysicsWorld& world = PhysicsWorld::Get();
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) world.FixedStep(Time::kFixedDeltaTime);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  // Printed with an SI prefix: "3.3m" is 3.3 ms per fixed step.
  state.counters["seconds_per_step"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kSteps,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FallingStones)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
