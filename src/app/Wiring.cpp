#include "app/Wiring.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/net/HttpSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/sound/AudioSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/EventSystem.h"

using namespace engine;

void CreateSystems(Engine& engine) {
  engine.System<HttpSystem>();
  engine.System<InputSystem>();
  engine.System<EventSystem>();
  PhysicsWorld::Get();
  engine.System<TweenSystem>();
  engine.System<AudioSystem>();
}

bool StartGame(Engine& engine, const AppOptions& options) {
  auto& scenes = engine.Scenes();
  std::string first = options.scene;
  if (first.empty() && scenes.SceneCountInBuildSettings() > 0) first = scenes.BuildList().front();
  if (first.empty() || !scenes.LoadScene(first)) {
    Log::Error("No start-up scene could be loaded");
    return false;
  }
  Log::Info("Started scene '{}'", first);
  return true;
}
