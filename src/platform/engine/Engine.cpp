#include "platform/engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>

#include "BuildInfo.h"
#include "platform/engine/Assert.h"
#include "platform/engine/ColorPalette.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContentFolder.h"
#include "platform/engine/CoroutineScheduler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"

namespace engine {
namespace {
Engine* g_current = nullptr;

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Heap order for the start queue: the oldest component on top.
bool StartsLater(const Component* a, const Component* b) {
  return ComponentIndex::Seq(a) > ComponentIndex::Seq(b);
}

}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  if (options_.contentRoot.empty()) options_.contentRoot = ContentFolder::Default();
  previous_ = g_current;
  g_current = this;
  Random::Seed(options_.seed);
  scenes_ = std::make_unique<SceneManager>();
  scenes_->ReadBuildList(options_.contentRoot);
  if (ColorPalette::IsEmpty()) ColorPalette::Load(options_.contentRoot + "/theme.json");
  coroutines_ = std::make_unique<CoroutineScheduler>();
}

Engine::~Engine() {
  shuttingDown_ = true;
  // Objects go first: their OnDestroy may still use systems and routines.
  for (Scene* s : scenes_->LoadedScenes()) DestroySceneObjects(*s);
  DestroySceneObjects(*scenes_->PersistentScene());
  coroutines_.reset();
  order_.clear();
  for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) it->reset();
  systems_.clear();
  systemsByType_.clear();
  scenes_.reset();
  g_current = previous_;
}

Engine& Engine::Current() {
  PP_ASSERT(g_current, "no Engine exists; construct one first");
  return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

void Engine::AddSystem(std::unique_ptr<FrameSystem> system, std::type_index type) {
  systemsByType_[type] = system.get();
  systems_.push_back(std::move(system));
  orderDirty_ = true;
  if (!inFrame_) {
    order_.clear();
    for (auto& s : systems_) order_.push_back(s.get());
    std::stable_sort(order_.begin(), order_.end(), [](auto* a, auto* b) { return a->Order() < b->Order(); });
    orderDirty_ = false;
  }
}

bool Engine::GuardFailed(const char* what) {
  try {
    throw;
  } catch (const AssertionError&) {
    throw;  // tests that expect a programmer error must see it
  } catch (const std::exception& e) {
    Log::Error("Exception in {}: {}", what, e.what());
  } catch (...) {
    Log::Error("Unknown exception in {}", what);
  }
  return false;
}

void Engine::RegisterObject(GameObject*) {}

void Engine::RegisterComponent(Component* component) {
  index_.Add(component);
  // Queued before it wakes: the first start phase parks it if its object is inactive.
  component->startQueued_ = true;
  pendingStart_.push_back(component);
}

void Engine::ArmStart(Component* c) {
  if (c->started_ || c->startQueued_ || c->destroyed_ || !c->awoken_ || !c->IsActiveAndEnabled()) return;
  c->startQueued_ = true;
  // Shown by a Start of this phase and created before it, behind the one starting: it starts in
  // this pass, as in one walk over every waiting component in creation order.
  if (inStartPhase_ && c->indexSeq_ > startingSeq_ && c->indexSeq_ < startBoundary_) {
    startDue_.push_back(c);
    std::push_heap(startDue_.begin(), startDue_.end(), StartsLater);
  } else {
    pendingStart_.push_back(c);
  }
}

void Engine::WakeComponent(Component* c) {
  // Like Awake in the editor engine the game was written for: only once the object is active.
  if (c->awoken_ || c->destroyed_ || !c->owner_->ActiveInHierarchy()) return;
  c->awoken_ = true;
  Guard("Awake", [&] { c->Awake(); });
  if (c->IsActiveAndEnabled() && !c->destroyed_ && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    Guard("OnEnable", [&] { c->OnEnable(); });
  }
  ArmStart(c);
}

void Engine::Wake(const std::vector<GameObject*>& objects) {
  std::vector<Ref<Component>> comps;
  for (GameObject* g : objects)
    for (auto& c : g->Components()) comps.emplace_back(c.get());
  // Every Awake of the batch first, then the OnEnables, so singletons exist for each other.
  for (auto& r : comps)
    if (Component* c = r.Get(); c && !c->awoken_ && !c->destroyed_ && c->owner_->ActiveInHierarchy()) {
      c->awoken_ = true;
      Guard("Awake", [&] { c->Awake(); });
    }
  for (auto& r : comps)
    if (Component* c = r.Get();
        c && c->awoken_ && c->IsActiveAndEnabled() && !c->destroyed_ && !c->enabledCalled_) {
      c->enabledCalled_ = true;
      Guard("OnEnable", [&] { c->OnEnable(); });
    }
  for (auto& r : comps)
    if (Component* c = r.Get()) ArmStart(c);
}

void Engine::NotifyActiveChanged(Component* c, bool objectActive) {
  // The object's state changed, or the component's own flag did; both make the effective state.
  bool nowActive = objectActive && c->IsActiveAndEnabled();
  if (!c->awoken_) {
    // An object created inactive wakes on its first showing, even with the component disabled.
    if (c->owner_->ActiveInHierarchy()) WakeComponent(c);
    return;
  }
  // Routines belong to the object's active state, not to the component's enabled flag.
  if (!c->owner_->ActiveInHierarchy()) coroutines_->StopAllOwnedBy(c);
  if (nowActive && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    Guard("OnEnable", [&] { c->OnEnable(); });
    ArmStart(c);
  } else if (!nowActive && c->enabledCalled_) {
    c->enabledCalled_ = false;
    Guard("OnDisable", [&] { c->OnDisable(); });
  }
}

void Engine::ScheduleDestroy(Object* target, float delaySeconds) {
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({target->Id(), time_.time + delaySeconds});
    return;
  }
  if (target->destroyPending_) return;
  target->destroyPending_ = true;
  destroyQueue_.push_back(target->Id());
}

void Engine::DestroyComponentNow(Component* c, bool detach) {
  if (c->destroyed_) return;
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    Guard("OnDisable", [&] { c->OnDisable(); });
  }
  coroutines_->StopAllOwnedBy(c);
  c->destroyed_ = true;
  if (c->awoken_) Guard("OnDestroy", [&] { c->OnDestroy(); });
  if (c->startQueued_) {
    c->startQueued_ = false;
    std::erase(pendingStart_, c);
    if (std::erase(startDue_, c)) std::make_heap(startDue_.begin(), startDue_.end(), StartsLater);
  }
  index_.Remove(c);
  if (detach) {
    GameObject* owner = c->owner_;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);  // frees it
    owner->contactHooksHeard_ = GameObject::kHooksUnknown;
  }
}

void Engine::DestroyObjectTree(GameObject* g) {
  // Children first is what teardown code expects less often than parents-first; the engine
  // convention is parent hooks before children, then memory freed bottom-up.
  std::vector<Component*> comps;
  for (auto& c : g->components_) comps.push_back(c.get());
  for (Component* c : comps) DestroyComponentNow(c, false);
  std::vector<Transform*> children = g->transform_.Children();
  for (Transform* child : children) DestroyObjectTree(child->gameObject());
  g->destroyPending_ = true;
}

void Engine::DestroyNow(Object* target) {
  if (auto* c = dynamic_cast<Component*>(target)) {
    DestroyComponentNow(c, true);
    return;
  }
  auto* g = dynamic_cast<GameObject*>(target);
  if (!g) return;
  DestroyObjectTree(g);
  // Free: detach from the parent, then erase the subtree from its scene.
  g->transform_.DetachFromParent();
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{g};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    subtree.push_back(o);
    for (Transform* t : o->transform_.Children()) stack.push_back(t->gameObject());
  }
  Scene* scene = g->scene_;
  // Children's transforms point at parents; clear links before freeing in any order.
  for (GameObject* o : subtree) {
    o->transform_.children_.clear();
    o->transform_.parent_ = nullptr;
  }
  auto& objs = scene->objects_;
  std::erase_if(objs, [&](const std::unique_ptr<GameObject>& o) {
    return std::find(subtree.begin(), subtree.end(), o.get()) != subtree.end();
  });
}

void Engine::DestroySceneObjects(Scene& scene) {
  std::vector<GameObject*> roots = scene.RootObjects();
  for (GameObject* r : roots) DestroyObjectTree(r);
  for (auto& o : scene.objects_) {
    o->transform_.children_.clear();
    o->transform_.parent_ = nullptr;
  }
  scene.objects_.clear();
}

void Engine::FlushDestroys() {
  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    if (time_.time >= it->at) {
      if (Object* o = Object::Resolve(it->id); o && !o->destroyPending_) {
        o->destroyPending_ = true;
        destroyQueue_.push_back(o->Id());
      }
      it = delayedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  // OnDestroy may destroy more; loop until the queue is empty.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (ObjectId id : queue)
      if (Object* o = Object::Resolve(id)) DestroyNow(o);
  }
  index_.Compact();
}

template <class F>
void Engine::ForEachSystem(const char* what, F&& f) {
  // order_ changes only between frames: a system made during this phase joins at the next one.
  for (FrameSystem* s : order_) Guard(what, [&] { f(s); });
}

template <class F>
void Engine::ForEachActive(uint8_t hook, F&& f) {
  // Only components whose type overrides the hook are listed for it.
  const std::vector<Component*>& all = index_.WithHook(hook);
  size_t count = all.size();  // components added meanwhile wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    Component* c = all[i];
    if (!c || c->destroyed_ || !c->started_ || !c->IsActiveAndEnabled()) continue;
    f(c);
  }
}

void Engine::FixedPhase() {
  time_.fixedAccumulator += time_.deltaTime;
  // Time scale 0 leaves the accumulator unchanged: bodies freeze.
  while (time_.fixedAccumulator >= time_.fixedDeltaTime - 1e-7) {
    time_.fixedAccumulator -= time_.fixedDeltaTime;
    time_.inFixedStep = true;
    ForEachActive(kFixedUpdateHook, [](Component* c) { Guard("FixedUpdate", [&] { c->FixedUpdate(); }); });
    const auto t0 = Clock::now();
    ForEachSystem("physics step", [&](FrameSystem* s) { s->FixedStep(time_.fixedDeltaTime); });
    frameTimes_.physicsSeconds += Since(t0);
    ++frameTimes_.fixedSteps;
    time_.inFixedStep = false;
  }
}

void Engine::StartPhase() {
  if (pendingStart_.empty()) return;
  startDue_.swap(pendingStart_);
  std::make_heap(startDue_.begin(), startDue_.end(), StartsLater);
  // Components created during the Starts wait for the next frame.
  startBoundary_ = index_.NextSeq();
  inStartPhase_ = true;
  struct PhaseEnd {
    Engine& e;
    ~PhaseEnd() {
      e.inStartPhase_ = false;
      for (Component* c : e.startDue_) e.pendingStart_.push_back(c);  // an assertion cut it short
      e.startDue_.clear();
    }
  } end{*this};
  while (!startDue_.empty()) {
    std::pop_heap(startDue_.begin(), startDue_.end(), StartsLater);
    Component* c = startDue_.back();
    startDue_.pop_back();
    c->startQueued_ = false;
    startingSeq_ = c->indexSeq_;
    // Inactive (or not yet woken) components leave the queue; showing them queues them again.
    if (c->destroyed_ || c->started_ || !c->awoken_ || !c->IsActiveAndEnabled()) continue;
    c->started_ = true;
    Guard("Start", [&] { c->Start(); });
  }
}

void Engine::Step(float realDeltaSeconds) {
  PP_ASSERT(!inFrame_, "Step() called from inside a frame");
  inFrame_ = true;
  const auto frameStart = Clock::now();
  frameTimes_ = {};
  scenes_->ProcessPending();  // loads requested between frames

  float dt = std::clamp(realDeltaSeconds, 0.f, Time::kMaxDeltaTime);
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.unscaledTime += dt;
  time_.time += time_.deltaTime;
  ++time_.frameCount;
  if (orderDirty_) {
    order_.clear();
    for (auto& s : systems_) order_.push_back(s.get());
    std::stable_sort(order_.begin(), order_.end(), [](auto* a, auto* b) { return a->Order() < b->Order(); });
    orderDirty_ = false;
  }
  ForEachSystem("BeginFrame", [](FrameSystem* s) { s->BeginFrame(); });

  FixedPhase();
  ForEachSystem("pointer events", [](FrameSystem* s) { s->PointerPhase(); });

  StartPhase();
  ForEachActive(kUpdateHook, [](Component* c) { Guard("Update", [&] { c->Update(); }); });

  coroutines_->ResumeFramePhase(time_.time, time_.unscaledTime);
  ForEachSystem("Advance", [&](FrameSystem* s) { s->Advance(time_.deltaTime, time_.unscaledDeltaTime); });

  ForEachActive(kLateUpdateHook, [](Component* c) { Guard("LateUpdate", [&] { c->LateUpdate(); }); });

  const auto renderStart = Clock::now();
  ForEachSystem("Render", [](FrameSystem* s) { s->Render(); });
  frameTimes_.renderSeconds = Since(renderStart);
  coroutines_->ResumeEndOfFrame();
  FlushDestroys();
  scenes_->ProcessPending();
  FlushDestroys();
  ForEachSystem("EndFrame", [](FrameSystem* s) { s->EndFrame(); });
  frameTimes_.stepSeconds = Since(frameStart);
  inFrame_ = false;
}

void Engine::RunFrames(int frames, float realDeltaSeconds) {
  for (int i = 0; i < frames && !quitRequested_; ++i) Step(realDeltaSeconds);
}

void Engine::SendApplicationPause(bool paused) {
  auto comps = index_.All();
  for (Component* c : comps)
    if (c && !c->destroyed_ && c->IsActiveAndEnabled())
      Guard("OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

void Engine::SendApplicationQuit() {
  auto comps = index_.All();
  for (Component* c : comps)
    if (c && !c->destroyed_ && c->IsActiveAndEnabled())
      Guard("OnApplicationQuit", [&] { c->OnApplicationQuit(); });
}

}  // namespace engine
