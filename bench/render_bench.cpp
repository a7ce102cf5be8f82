// Frame cost of the headless software target: 2,000 mixed shapes and 200 text labels.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TextMesh.h"

using namespace engine;

namespace {

void Populate(Scene* scene, int shapes, int labels) {
  GameObject* cam = GameObject::Create("Main Camera", nullptr, scene);
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  const ShapeKind kinds[] = {ShapeKind::Rect,    ShapeKind::RoundedRect, ShapeKind::Circle,
                             ShapeKind::Capsule, ShapeKind::Polygon,     ShapeKind::Ring};
  for (int i = 0; i < shapes; ++i) {
    GameObject* g = GameObject::Create("Shape", nullptr, scene);
    g->transform()->SetPosition({Random::Range(-2.8f, 2.8f), Random::Range(-5.f, 5.f), 0});
    g->transform()->SetLocalRotation(Random::Range(0.f, 360.f));
    auto* s = g->AddComponent<ShapeRenderer>();
    // The 6 must match the length of kinds.
    s->kind = kinds[i % 6];
    s->size = {Random::Range(0.2f, 0.8f), Random::Range(0.2f, 0.8f)};
    s->radius = Random::Range(0.1f, 0.4f);
    s->lineWidth = 0.08f;
    // A concave outline: the fourth point pulls the top edge down to the centre.
    s->points = {{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.3f, 0.3f}, {0, 0}, {-0.3f, 0.3f}};
    s->fillColor = {Random::Value(), Random::Value(), Random::Value(), 1};
    // These remainders interact with the kind, which repeats every 6. Multiples of 3 land on
    // indices 0 and 3, so only Rect and Capsule get outlines. Multiples of 4 and 10 are even, so
    // gradients and shadows fall on Rect, Circle and Polygon. Changing the order of kinds changes
    // what is measured.
    s->outlineWidth = i % 3 == 0 ? 0.04f : 0;
    s->useGradient = i % 4 == 0;
    s->shadow = i % 10 == 0;
  }
  for (int i = 0; i < labels; ++i) {
    GameObject* g = GameObject::Create("Label", nullptr, scene);
    g->transform()->SetPosition({Random::Range(-2.5f, 2.5f), Random::Range(-4.8f, 4.8f), 0});
    auto* t = g->AddComponent<TextMesh>();
    // 200 labels share 20 distinct strings. Odd numbers are also the outlined ones, since i % 20
    // keeps the parity of i.
    t->text = "<color=#5B6B7F>Turn</color>\n" + std::to_string(i % 20);
    t->fontSize = 0.3f;
    t->outlineWidth = i % 2 ? 0.02f : 0;
  }
}

void BM_RenderFrame(benchmark::State& state) {
  Log::SetConsole(false);
  Engine e;
  Scene* scene = e.Scenes().CreateScene("Bench");
  auto& rs = e.System<RenderSystem>();
  rs.Init({.headless = true, .width = 540, .height = 960, .title = "bench"});
  Populate(scene, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  rs.DrawFrame();  // warm the text cache
  for (auto _ : state) rs.DrawFrame();
  // Read after the loop, so it describes the last frame drawn.
  state.counters["renderers"] = rs.LastDrawCount();
}
// Each pair is shapes, then labels: the full mix first, then shapes alone and text alone to tell
// their costs apart.
BENCHMARK(BM_RenderFrame)->Args({2000, 200})->Args({500, 0})->Args({0, 200})->Unit(benchmark::kMillisecond);

}  // namespace
