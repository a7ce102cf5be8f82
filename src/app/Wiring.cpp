#include "app/Wiring.h"

#include "audio/AwakeStaticAttribute.h"
#include "autoplay/SolutionPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/net/HttpSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/sdk/core/SdkSystem.h"
#include "platform/sound/AudioSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/EventSystem.h"
#include "session/LaunchOptions.h"

using namespace engine;

void CreateSystems(Engine& engine) {
  engine.System<HttpSystem>();
  engine.System<sdk::SdkSystem>();
  engine.System<InputSystem>();
  engine.System<EventSystem>();
  PhysicsWorld::Get();
  engine.System<TweenSystem>();
  engine.System<AudioSystem>();
}

namespace {

// Autoplay: every level scene plays its own solution and leaves the win screen by itself.
void AttachSolutionPlayer(Scene* scene, LoadSceneMode) {
  if (!scene || !LaunchOptions::IsLevelScene(scene->Name())) return;
  auto* player = GameObject::Create("Autoplay", nullptr, scene)->AddComponent<SolutionPlayer>();
  player->closeWinScreen = true;
}

}  // namespace

bool StartGame(Engine& engine, const AppOptions& options) {
  auto& scenes = engine.Scenes();
  Lumaroo::Audio::AwakeStaticAttribute::RunAll();  // the sound library's clip catalogue
  LaunchOptions::level = options.level;
  LaunchOptions::autoplay = options.autoplay;
  if (options.autoplay) scenes.sceneLoaded.Add(&AttachSolutionPlayer);
  if (!options.level.empty()) {
    // One level on its own, without the menus: a developer's and a tool's way in.
    if (!LaunchOptions::LoadLevelAlone(options.level)) return false;
    Log::Info("Started level '{}'", options.level);
    return true;
  }
  // Autoplay starts like a player does (the profile and configuration load in the start-up
  // scene), then goes straight to the gameplay screen.
  std::string first = options.scene;
  if (first.empty() && scenes.SceneCountInBuildSettings() > 0) first = scenes.BuildList().front();
  if (first.empty() || !scenes.LoadScene(first)) {
    Log::Error("No start-up scene could be loaded");
    return false;
  }
  Log::Info("Started scene '{}'", first);
  return true;
}
