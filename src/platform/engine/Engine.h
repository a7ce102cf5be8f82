#pragma once
// The running engine: time, scenes, the component dispatcher, timed sequences, deferred
// destruction and the frame loop. One Engine exists at a time; Engine::Current() reaches it.
// Frame order (Step): time; fixed steps (FixedUpdate, physics, contacts); pointer events;
// Start then Update; routines resumed and tweens advanced; LateUpdate; render; end-of-frame
// routines; deferred destroys and scene changes.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/ComponentIndex.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/FrameSystem.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace engine {

class Component;
class GameObject;
class CoroutineScheduler;

// Where the last frame's time went (steady clock), for the frame log and the frame overlay.
struct FrameTimes {
  int fixedSteps = 0;
  double stepSeconds = 0;     // the whole Step
  double physicsSeconds = 0;  // the systems' fixed steps: physics and contacts
  double renderSeconds = 0;   // the render phase
};

struct EngineOptions {
  bool headless = true;
  std::string contentRoot;  // empty: ContentFolder::Default()
  uint64_t seed = 1;
  int width = 540;
  int height = 960;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent();

  const EngineOptions& Options() const { return options_; }
  const std::string& ContentRoot() const { return options_.contentRoot; }
  TimeState& TimeData() { return time_; }
  SceneManager& Scenes() { return *scenes_; }
  CoroutineScheduler& Coroutines() { return *coroutines_; }

  // One frame of `realDeltaSeconds` (capped at Time::kMaxDeltaTime).
  void Step(float realDeltaSeconds);
  void RunFrames(int frames, float realDeltaSeconds = 1.f / 60.f);
  bool InFrame() const { return inFrame_; }
  const FrameTimes& LastFrameTimes() const { return frameTimes_; }

  // The frame system of type T, created on first use and owned by the engine.
  template <class T>
  T& System() {
    auto it = systemsByType_.find(typeid(T));
    if (it != systemsByType_.end()) return *static_cast<T*>(it->second);
    auto sys = std::make_unique<T>();
    T& ref = *sys;
    AddSystem(std::move(sys), typeid(T));
    return ref;
  }
  template <class T>
  T* FindSystem() {
    auto it = systemsByType_.find(typeid(T));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
  }
  void AddSystem(std::unique_ptr<FrameSystem> system, std::type_index type);

  // Application notifications to every live component.
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // Runs `f`, logging an exception with `what` instead of letting it cross the frame loop.
  // A template, so the hooks of every component in every phase are called without wrapping.
  template <class F>
  static bool Guard(const char* what, F&& f) {
    try {
      f();
      return true;
    } catch (...) {
      return GuardFailed(what);
    }
  }

  // Components in creation order (live and pending destruction; null for one destroyed this
  // frame).
  const std::vector<Component*>& AllComponents() const { return index_.All(); }
  // The components that are a T, in the same order and with the same null entries.
  template <class T>
  const std::vector<Component*>& ComponentsOfType() {
    return index_.template Of<T>();
  }

  // --- used by GameObject, Component and the content loader ---
  void RegisterObject(GameObject* object);
  void RegisterComponent(Component* component);
  // Awake for all, then OnEnable for active ones, in the given order.
  void Wake(const std::vector<GameObject*>& objects);
  void WakeComponent(Component* component);
  void NotifyActiveChanged(Component* component, bool objectActive);
  void ScheduleDestroy(Object* target, float delaySeconds);
  // Destroys at once; for objects that never ran (a failed content load) and for tools.
  void DestroyImmediate(Object* target) { DestroyNow(target); }
  // Destroys a whole scene's objects now (scene unload, engine shutdown).
  void DestroySceneObjects(Scene& scene);

 private:
  // The current exception of a Guard: programmer errors go on, others are logged.
  static bool GuardFailed(const char* what);
  void FixedPhase();
  template <class F>
  void ForEachSystem(const char* what, F&& f);
  void StartPhase();
  // Queues a woken, active, unstarted component for Start; others wait until they are shown.
  void ArmStart(Component* c);
  void FlushDestroys();
  void DestroyNow(Object* target);
  void DestroyObjectTree(GameObject* object);
  void DestroyComponentNow(Component* c, bool detach);
  template <class F>
  void ForEachActive(uint8_t hook, F&& f);

  EngineOptions options_;
  TimeState time_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<CoroutineScheduler> coroutines_;
  std::vector<std::unique_ptr<FrameSystem>> systems_;
  // The systems in phase order; rebuilt between frames, so a system created during a frame
  // joins at the next one and never disturbs a phase being walked.
  std::vector<FrameSystem*> order_;
  bool orderDirty_ = false;
  std::unordered_map<std::type_index, FrameSystem*> systemsByType_;
  ComponentIndex index_;
  // Components due to start, in no order; StartPhase takes them oldest first.
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startDue_;  // the heap StartPhase walks
  bool inStartPhase_ = false;
  uint64_t startingSeq_ = 0;    // creation number of the component starting now
  uint64_t startBoundary_ = 0;  // components created from this number on wait a frame
  struct DelayedDestroy {
    ObjectId id;
    double at;  // game time
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<ObjectId> destroyQueue_;
  FrameTimes frameTimes_;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  bool shuttingDown_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace engine
