// What the engine's physics costs on top of Box2D: each scene runs through the engine and as a
// bare Box2D twin doing the same work (same shapes, bodies, step and iterations), interleaved
// in one process. The benchmark time is the engine's; the counter "ratio" is engine / twin.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

// Counts heap allocations, so the steady-state benches can show the engine makes none.
namespace {
long gAllocations = 0;
}
void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
using namespace engine;

constexpr float kDt = Time::kFixedDeltaTime;
constexpr float kFriction = 0.4f;  // the engine's default material
constexpr float kAngularDrag = 0.05f;

// --- components of the engine side, registered like the game's ---
struct PoolCounter : Component {
  int entered = 0;
  void OnTriggerEnter2D(Collider2D*) override { ++entered; }
};
struct HitListener : Component {
  size_t points = 0;
  void OnCollisionEnter2D(const Collision2D& c) override { points += c.contacts.size(); }
  void OnCollisionStay2D(const Collision2D& c) override { points += c.contacts.size(); }
};
[[maybe_unused]] const bool kRegistered = ComponentType<PoolCounter>("BenchPoolCounter").Register() &&
                                          ComponentType<HitListener>("BenchHitListener").Register();

// Ratio of the last run of each scene, printed once at exit.
struct Summary {
  std::map<std::string, double> ratios;
  ~Summary() {
    if (ratios.empty()) return;
    std::printf("engine / bare Box2D:");
    for (auto& [name, r] : ratios) std::printf("  %s %.2fx", name.c_str(), r);
    std::printf("\n");
  }
} gSummary;

// --- a scene described once, built on both sides ---
struct BoxDef {
  Vec2 at, size;
  float angle = 0;
  bool kinematic = false, trigger = false;
};
struct StoneDef {
  Vec2 at;
  float radius = 0.08f;
  bool box = false;  // a square of side 2 × radius instead of a circle
};
struct SceneDef {
  std::vector<BoxDef> statics;  // walls, floor, pools: colliders without a body
  std::vector<BoxDef> pins;     // kinematic bodies
  std::vector<StoneDef> stones;
  bool listeners = false;  // a collision listener on every stone
  bool sleep = true;
};

SceneDef Container(float halfWidth) {
  SceneDef d;
  d.statics.push_back({{0, -5}, {2 * halfWidth + 0.4f, 0.2f}});
  d.statics.push_back({{-halfWidth - 0.1f, 0}, {0.2f, 10}});
  d.statics.push_back({{halfWidth + 0.1f, 0}, {0.2f, 10}});
  return d;
}

std::vector<StoneDef> Stones(int n, float halfWidth, float bottom, float radius, bool mixed) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> jitter(-0.01f, 0.01f);
  std::vector<StoneDef> out;
  int perRow = static_cast<int>(2 * halfWidth / (2.5f * radius));
  for (int i = 0; i < n; ++i) {
    float x = -halfWidth + 1.25f * radius + (i % perRow) * 2.5f * radius + jitter(rng);
    float y = bottom + (i / perRow) * 2.5f * radius;
    out.push_back({{x, y}, radius, mixed && i % 2 == 1});
  }
  return out;
}

// 300 stones on three kinematic pins that are pulled at 2 s, a trigger pool below.
SceneDef FallingStones() {
  SceneDef d = Container(3);
  d.statics.push_back({{0, -4.5f}, {6, 0.8f}, 0, false, true});
  for (int i = 0; i < 3; ++i) d.pins.push_back({{-2.f + 2.f * i, 0}, {2, 0.1f}, 0, true});
  d.stones = Stones(300, 3, 0.3f, 0.08f, false);
  return d;
}

SceneDef RestingPile() {
  SceneDef d = Container(1.5f);
  d.stones = Stones(300, 1.5f, -4.8f, 0.08f, false);
  return d;
}

// Bodies of a level: bigger boxes and circles heaped, each with a collision listener, kept
// awake so every contact is heard every step.
SceneDef LevelBodies() {
  SceneDef d = Container(0.75f);
  d.stones = Stones(50, 0.75f, -4.6f, 0.15f, true);
  for (size_t i = 0; i < d.stones.size(); ++i) d.stones[i].box = i % 5 != 0;
  d.listeners = true;
  d.sleep = false;
  return d;
}

// --- the engine side ---
struct EngineScene {
  std::unique_ptr<Engine> engine;
  PhysicsWorld* world = nullptr;
  std::vector<GameObject*> pins;
  std::vector<Rigidbody2D*> stones;
  PoolCounter* pool = nullptr;
  float sum = 0;

  explicit EngineScene(const SceneDef& d) {
    Log::SetConsole(false);
    engine = std::make_unique<Engine>(EngineOptions{.headless = true, .seed = 7});
    Scene* scene = engine->Scenes().CreateScene("Bench");
    world = &PhysicsWorld::Get();
    world->Box2D().SetAllowSleeping(d.sleep);
    auto box = [&](const BoxDef& b) {
      GameObject* g = GameObject::Create("box", nullptr, scene);
      g->transform()->SetPosition({b.at.x, b.at.y, 0});
      g->transform()->SetRotation(b.angle);
      if (b.kinematic) g->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
      auto* c = g->AddComponent<BoxCollider2D>();
      c->size = b.size;
      c->isTrigger = b.trigger;
      if (b.trigger) pool = g->AddComponent<PoolCounter>();
      return g;
    };
    for (const BoxDef& b : d.statics) box(b);
    for (const BoxDef& b : d.pins) pins.push_back(box(b));
    for (const StoneDef& s : d.stones) {
      GameObject* g = GameObject::Create("stone", nullptr, scene);
      g->transform()->SetPosition({s.at.x, s.at.y, 0});
      stones.push_back(g->AddComponent<Rigidbody2D>());
      if (s.box)
        g->AddComponent<BoxCollider2D>()->size = {2 * s.radius, 2 * s.radius};
      else
        g->AddComponent<CircleCollider2D>()->radius = s.radius;
      if (d.listeners) g->AddComponent<HitListener>();
    }
  }
  void Step(long step) {
    if (step == 100)
      for (GameObject* p : pins) p->SetActive(false);
    world->FixedStep(kDt);
    for (Rigidbody2D* rb : stones) sum += rb->velocity.y;
  }
};

// --- the bare Box2D twin ---
class TwinListener : public b2ContactListener {
 public:
  int poolEntered = 0;
  void BeginContact(b2Contact* c) override {
    if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) ++poolEntered;
  }
};

struct TwinScene {
  std::unique_ptr<b2World> world;
  TwinListener listener;
  std::vector<b2Body*> pins, stones;
  bool listeners;
  float sum = 0;
  size_t points = 0;

  TwinScene(const SceneDef& d, Vec2 gravity) : listeners(d.listeners) {
    world = std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y));
    world->SetContactListener(&listener);
    world->SetAllowSleeping(d.sleep);
    auto box = [&](const BoxDef& b) {
      b2BodyDef bd;
      bd.type = b.kinematic ? b2_kinematicBody : b2_staticBody;
      bd.position = {b.at.x, b.at.y};
      bd.angle = b.angle * kDeg2Rad;
      b2Body* body = world->CreateBody(&bd);
      b2PolygonShape shape;
      shape.SetAsBox(b.size.x / 2, b.size.y / 2);
      b2FixtureDef fd;
      fd.shape = &shape;
      fd.friction = kFriction;
      fd.density = 1;
      fd.isSensor = b.trigger;
      body->CreateFixture(&fd);
      return body;
    };
    for (const BoxDef& b : d.statics) box(b);
    for (const BoxDef& b : d.pins) pins.push_back(box(b));
    for (const StoneDef& s : d.stones) {
      b2BodyDef bd;
      bd.type = b2_dynamicBody;
      bd.position = {s.at.x, s.at.y};
      bd.angularDamping = kAngularDrag;
      b2Body* body = world->CreateBody(&bd);
      b2CircleShape circle;
      circle.m_radius = s.radius;
      b2PolygonShape square;
      square.SetAsBox(s.radius, s.radius);
      b2FixtureDef fd;
      fd.shape = s.box ? static_cast<b2Shape*>(&square) : &circle;
      fd.friction = kFriction;
      fd.density = 1;
      body->CreateFixture(&fd);
      // A Rigidbody2D of mass 1 keeps the shape's inertia distribution.
      b2MassData md;
      body->GetMassData(&md);
      md.I *= 1.f / md.mass;
      md.mass = 1;
      body->SetMassData(&md);
      stones.push_back(body);
    }
  }
  void Step(long step) {
    if (step == 100) {
      for (b2Body* p : pins) world->DestroyBody(p);
      pins.clear();
    }
    world->Step(kDt, 8, 3);
    for (b2Body* b : stones) sum += b->GetLinearVelocity().y;
    // What a listener on every stone reads: each touching contact's points, for both sides.
    if (listeners)
      for (b2Contact* c = world->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        points += 2 * static_cast<size_t>(c->GetManifold()->pointCount);
      }
  }
  int TouchingContacts(bool points) const {
    int n = 0;
    for (b2Contact* c = world->GetContactList(); c; c = c->GetNext())
      if (c->IsTouching()) n += points ? c->GetManifold()->pointCount : 1;
    return n;
  }
};

// Thread CPU time: on a busy machine wall time would also count the waits for a core.
template <class F>
double Seconds(F&& f) {
  timespec t0{}, t1{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
  f();
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
  return double(t1.tv_sec - t0.tv_sec) + 1e-9 * double(t1.tv_nsec - t0.tv_nsec);
}

void Report(benchmark::State& state, const char* name, double ours, double twin, long steps) {
  double perStep = 1.0 / static_cast<double>(steps);
  state.counters["engine_us_per_step"] = ours * perStep * 1e6;
  state.counters["box2d_us_per_step"] = twin * perStep * 1e6;
  state.counters["ratio"] = ours / twin;
  gSummary.ratios[name] = ours / twin;
}

// 10 s of play from a fresh scene per iteration. Engine and twin take turns in batches of a
// few steps, the first of each pair alternating, so a change in the machine's load falls on both.
void BM_FallingStonesVsBox2D(benchmark::State& state) {
  const SceneDef def = FallingStones();
  const long kSteps = 500, kBatch = 25;
  double ours = 0, twin = 0;
  long runs = 0, batches = 0;
  for (auto _ : state) {
    auto e = std::make_unique<EngineScene>(def);
    TwinScene t(def, e->world->Gravity());
    for (long from = 0; from < kSteps; from += kBatch) {
      auto runOurs = [&] {
        ours += Seconds([&] {
          for (long s = from; s < from + kBatch; ++s) e->Step(s);
        });
      };
      auto runTwin = [&] {
        twin += Seconds([&] {
          for (long s = from; s < from + kBatch; ++s) t.Step(s);
        });
      };
      if (batches++ % 2 == 0)
        runOurs(), runTwin();
      else
        runTwin(), runOurs();
    }
    ++runs;
    benchmark::DoNotOptimize(e->sum + t.sum);
    state.counters["pool_entered"] = e->pool->entered;
    state.counters["twin_pool_entered"] = t.listener.poolEntered;
  }
  Report(state, "falling", ours, twin, runs * kSteps);
}
BENCHMARK(BM_FallingStonesVsBox2D)->Unit(benchmark::kMillisecond);

// Steps of a settled pile; both sides settle untimed first.
template <SceneDef (*Make)()>
void SteadyVsBox2D(benchmark::State& state, const char* name, long settle) {
  const SceneDef def = Make();
  EngineScene e(def);
  TwinScene t(def, e.world->Gravity());
  for (long s = 0; s < settle; ++s) e.Step(s + 1000), t.Step(s + 1000);
  // Box2D alone stepping the engine's world against the twin: tells a different world state
  // (contacts, memory layout) from the engine's own cost. Sync alone is the engine's pre-step.
  const int kProbe = 100;
  double raw = Seconds([&] {
    for (int i = 0; i < kProbe; ++i) e.world->Box2D().Step(kDt, 8, 3);
  });
  double bare = Seconds([&] {
    for (int i = 0; i < kProbe; ++i) t.world->Step(kDt, 8, 3);
  });
  state.counters["box2d_only_ratio"] = raw / bare;
  state.counters["sync_us"] = Seconds([&] {
                                for (int i = 0; i < kProbe; ++i) e.world->Sync();
                              }) /
                              kProbe * 1e6;
  const long kBatch = 25;
  double ours = 0, twin = 0;
  long batches = 0, allocations = 0;
  for (auto _ : state) {
    auto runOurs = [&] {
      long before = gAllocations;
      ours += Seconds([&] {
        for (long s = 0; s < kBatch; ++s) e.Step(s + 1000);
      });
      allocations += gAllocations - before;
    };
    auto runTwin = [&] {
      twin += Seconds([&] {
        for (long s = 0; s < kBatch; ++s) t.Step(s + 1000);
      });
    };
    if (batches++ % 2 == 0)
      runOurs(), runTwin();
    else
      runTwin(), runOurs();
  }
  benchmark::DoNotOptimize(e.sum + t.sum + static_cast<float>(t.points));
  int awake = 0;
  for (Rigidbody2D* rb : e.stones) awake += rb->IsAwake();
  state.counters["awake_bodies"] = awake;
  state.counters["touching_contacts"] = t.TouchingContacts(false);
  // Box2D walks every contact of a world each step, touching or not, asleep or not.
  state.counters["contacts"] = t.world->GetContactCount();
  state.counters["engine_contacts"] = e.world->Box2D().GetContactCount();
  state.counters["engine_bodies"] = e.world->Box2D().GetBodyCount();
  state.counters["contact_points"] = t.TouchingContacts(true);
  state.counters["engine_allocs_per_step"] = double(allocations) / double(batches * kBatch);
  Report(state, name, ours, twin, batches * kBatch);
}

void BM_RestingPileVsBox2D(benchmark::State& state) { SteadyVsBox2D<RestingPile>(state, "resting", 1500); }
BENCHMARK(BM_RestingPileVsBox2D)->Unit(benchmark::kMillisecond);

void BM_LevelBodiesVsBox2D(benchmark::State& state) { SteadyVsBox2D<LevelBodies>(state, "level", 200); }
BENCHMARK(BM_LevelBodiesVsBox2D)->Unit(benchmark::kMillisecond);

}  // namespace
