/*
 * Runs coroutines for code that has no component of its own. Each routine goes either to an agent
 * on a persistent object or to a carrier that belongs to the current scene. Both hosts are made on
 * first use and looked up again on each call, so a destroyed one is replaced at the next start.
 * The callback form wraps a wait and a function into a routine and then takes one of the same two
 * paths.
 */
#include "audio/CoroutineHandler.h"

#include <exception>

#include "audio/CatchedException.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Lumaroo::Audio {
namespace {
engine::Ref<engine::GameObject> s_container;
engine::Ref<CoroutineOnSceneCarrier> s_sceneCarrier;

CoroutineOnSceneCarrier* SceneCarrier() {
  if (auto* c = s_sceneCarrier.Get()) return c;
  // Not marked to survive scene loads, so the carrier and its routines go with the scene; the next
  // request finds the reference empty and makes another.
  auto* c = engine::GameObject::Create("CoroutineOnScene")->AddComponent<CoroutineOnSceneCarrier>();
  s_sceneCarrier = c;
  return c;
}
}  // namespace

engine::GameObject* ServiceContainer::Get() {
  if (auto* go = s_container.Get()) return go;
  engine::GameObject* go = engine::GameObject::Create("ServiceContainer");
  engine::DontDestroyOnLoad(go);
  s_container = go;
  return go;
}

CoroutineAgent* CoroutineHandler::Agent() {
  if (auto* a = CoroutineAgent::agent()) return a;
  return ServiceContainer::Get()->AddComponent<CoroutineAgent>();
}

engine::CoroutineHandle CoroutineHandler::Start(engine::Coroutine routine) {
  return Agent()->StartCoroutine(std::move(routine));
}

// The arguments are taken by value so that the suspended routine owns them; references could
// dangle by the time it resumes.
engine::Coroutine CoroutineHandler::InstructionCallback(std::shared_ptr<engine::CustomYield> instruction,
                                                        std::function<void()> callback, bool repeating) {
  do {
    co_await engine::WaitFor(instruction);
    // A throwing callback is logged and the loop goes on, so one failure does not end a repeating
    // wait.
    try {
      if (callback) callback();
    } catch (const std::exception& e) {
      Utils::LogException(e, "CoroutineHandler.Wait");
    }
  } while (repeating);
}

engine::CoroutineHandle CoroutineHandler::Start(std::shared_ptr<engine::CustomYield> instruction,
                                                std::function<void()> callback, bool bindOnScene,
                                                bool repeating) {
  engine::Coroutine routine = InstructionCallback(std::move(instruction), std::move(callback), repeating);
  return bindOnScene ? StartOnScene(std::move(routine)) : Start(std::move(routine));
}

engine::CoroutineHandle CoroutineHandler::StartOnScene(engine::Coroutine routine) {
  return SceneCarrier()->StartCoroutine(std::move(routine));
}

// A handle does not tell which host runs it, so both are asked. The agent is only looked up here,
// since stopping should not create one.
void CoroutineHandler::Stop(engine::CoroutineHandle routine) {
  if (!routine) return;
  if (auto* a = CoroutineAgent::agent()) a->StopCoroutine(routine);
  if (auto* c = s_sceneCarrier.Get()) c->StopCoroutine(routine);
}

// Routines on the persistent agent keep running.
void CoroutineHandler::StopAllOnScene() {
  if (auto* c = s_sceneCarrier.Get()) c->StopAllCoroutines();
}

}  // namespace Lumaroo::Audio
