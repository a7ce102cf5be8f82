#pragma once
// Frame routines for objects that are not engine components (the sound library's monitors,
// sequences and fades): they run on an agent component on the persistent "ServiceContainer"
// object, or on a per-scene carrier "CoroutineOnScene" when they must end with the scene.
#include <functional>
#include <memory>

#include "audio/AgentObject.h"
#include "platform/engine/Coroutine.h"

namespace engine {
class GameObject;
}

namespace Lumaroo::Audio {

// The persistent object that carries the library's agents, made on first use.
class ServiceContainer {
 public:
  static engine::GameObject* Get();
};

class CoroutineAgent : public AgentObject<CoroutineAgent> {};
class CoroutineOnSceneCarrier : public engine::Component {};

class CoroutineHandler {
 public:
  // Runs `routine` on the agent (made on "ServiceContainer" when missing).
  static engine::CoroutineHandle Start(engine::Coroutine routine);
  // Waits on `instruction`, then calls `callback`; repeating waits
  // again after each call. On the scene carrier when `bindOnScene`, else on the agent.
  static engine::CoroutineHandle Start(std::shared_ptr<engine::CustomYield> instruction,
                                       std::function<void()> callback, bool bindOnScene = true,
                                       bool repeating = false);
  static engine::CoroutineHandle StartOnScene(engine::Coroutine routine);
  // Stops the routine on the agent and on the scene carrier.
  static void Stop(engine::CoroutineHandle routine);
  static void StopAllOnScene();
  static engine::Coroutine InstructionCallback(std::shared_ptr<engine::CustomYield> instruction,
                                               std::function<void()> callback, bool repeating);

  static CoroutineAgent* Agent();
};

}  // namespace Lumaroo::Audio
