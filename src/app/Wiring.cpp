#include "app/Wiring.h"

#include <filesystem>

#include "audio/AwakeStaticAttribute.h"
#include "autoplay/SolutionPlayer.h"
#include "persistence/SaveController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/net/HttpSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/sdk/core/SdkSystem.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/AudioSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/EventSystem.h"
#include "screens/MainMenu.h"
#include "session/LaunchOptions.h"
#include "session/LevelController.h"

using namespace engine;

void CreateSystems(Engine& engine) {
  engine.System<HttpSystem>();
  engine.System<sdk::SdkSystem>();
  engine.System<InputSystem>();
  engine.System<EventSystem>();
  PhysicsWorld::Get();
  engine.System<TweenSystem>();
}

// After the first frame is up: the sound device and the sound library's clip catalogue, whose
// recipes render on a worker meanwhile (rendering them all takes a noticeable moment).
void CreateLateSystems(Engine& engine) {
  engine.System<AudioSystem>();
  Lumaroo::Audio::AwakeStaticAttribute::RunAll();
  AudioClip::RenderLoadedInBackground();
}

namespace {

// Autoplay: every level scene plays its own solution and leaves the win screen by itself.
void AttachSolutionPlayer(Scene* scene, LoadSceneMode) {
  if (!scene || !LaunchOptions::IsLevelScene(scene->Name())) return;
  auto* player = GameObject::Create("Autoplay", nullptr, scene)->AddComponent<SolutionPlayer>();
  player->closeWinScreen = true;
}

// The mode an autoplay run keeps to: a special mode's win screen leads home, from where autoplay
// starts that mode's next level, as a player pressing its button would, until none is left.
GameMode g_autoplayMode = GameMode::Normal;

bool ModeLevelsLeft(GameMode mode) {
  const int total = LevelController::GetTotalLevel(mode);
  if (mode == GameMode::TimeChase) return SaveController::highestTimeChaseLevel <= total;
  if (mode == GameMode::TurnBase) return SaveController::selectedTurnBaseLevel <= total;
  return false;
}

void ReturnToMode(Scene* scene, LoadSceneMode) {
  if (!scene || scene->Name() != "Main Menu" || g_autoplayMode == GameMode::Normal) return;
  if (!ModeLevelsLeft(g_autoplayMode)) {
    Log::Info("Autoplay: every level of the mode has been played");
    return;
  }
  // After the home screen's Start, which puts the mode back to the campaign.
  Tweens::DelayedCall(1.0f, [] {
    LevelController::gameMode = g_autoplayMode;
    Engine::Current().Scenes().LoadScene(MainMenu::kGameplayScene);
  }).SetUpdate(true);
}

}  // namespace

bool StartGame(Engine& engine, const AppOptions& options) {
  auto& scenes = engine.Scenes();
  LaunchOptions::level = options.level;
  LaunchOptions::autoplay = options.autoplay;
  // The gameplay screen starts in this mode (autoplay goes there without the home screen); a
  // challenge run starts at the first challenge unless one was chosen.
  if (options.mode == "chase") {
    LevelController::gameMode = GameMode::TimeChase;
  } else if (options.mode == "challenge") {
    LevelController::gameMode = GameMode::TurnBase;
    if (SaveController::selectedTurnBaseLevel < 1) SaveController::selectedTurnBaseLevel = 1;
  }
  g_autoplayMode = options.autoplay ? LevelController::gameMode : GameMode::Normal;
  if (options.autoplay) {
    scenes.sceneLoaded.Add(&AttachSolutionPlayer);
    scenes.sceneLoaded.Add(&ReturnToMode);
  }
  const std::string startUp = scenes.SceneCountInBuildSettings() > 0 ? scenes.BuildList().front() : "";
  // A scene or a level asked for on the command line opens once the start-up scene has loaded the
  // profile and the configuration, as it does for a player; autoplay goes through it the same way.
  for (const std::string* asked : {&options.scene, &options.level})
    if (!asked->empty() && !std::filesystem::exists(engine.ContentRoot() + "/scenes/" + *asked + ".json")) {
      Log::Error("No scene '{}' in {}/scenes", *asked, engine.ContentRoot());
      return false;
    }
  if (options.scene != startUp) LaunchOptions::scene = options.scene;
  if (startUp.empty() || !scenes.LoadScene(startUp)) {
    // A build without a start-up scene can still open a scene or level on its own.
    if (!options.level.empty() && LaunchOptions::LoadLevelAlone(options.level)) return true;
    if (!options.scene.empty() && scenes.LoadScene(options.scene)) return true;
    Log::Error("No start-up scene could be loaded");
    return false;
  }
  if (!options.level.empty())
    Log::Info("Started level '{}'", options.level);
  else
    Log::Info("Started scene '{}'", options.scene.empty() ? startUp : options.scene);
  return true;
}
