/*
 * Holds the start-up choices and runs a level without the gameplay screen. LoadLevelAlone() builds
 * a small session scene and adds the level to it; ReplaceLevelAlone() later swaps only the level
 * scene, and the session scene stays. GameController calls the swap when there is no level
 * controller and a start level is set.
 */
#include "session/LaunchOptions.h"

#include "config/GameConfig.h"
#include "config/LevelCatalogue.h"
#include "platform/engine/ColorPalette.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/StaticResets.h"
#include "platform/render/Camera.h"
#include "session/GameController.h"
#include "session/LevelController.h"

std::string LaunchOptions::level;
std::string LaunchOptions::scene;
bool LaunchOptions::autoplay = false;
const bool kLaunchStaticsReset = engine::StaticResets::Add("LaunchOptions", [] {
  LaunchOptions::level.clear();
  LaunchOptions::autoplay = false;
});

// A prefix test with the space included: "Level 3" passes, "Levels" does not.
bool LaunchOptions::IsLevelScene(const std::string& sceneName) { return sceneName.rfind("Level ", 0) == 0; }

GameMode LaunchOptions::ModeOfLevelScene(const std::string& sceneName) {
  for (GameMode mode : {GameMode::TurnBase, GameMode::TimeBase, GameMode::TimeChase})
    if (LevelCatalogue::IsLevelSceneOf(sceneName, mode)) return mode;
  return GameMode::Normal;
}

void LaunchOptions::Reset() {
  level.clear();
  scene.clear();
  autoplay = false;
}

engine::Scene* LaunchOptions::LoadLevelAlone(const std::string& sceneName) {
  engine::SceneManager& scenes = engine::Engine::Current().Scenes();
  // Set before any object is created, because the controllers and the level read the mode from
  // this static.
  LevelController::gameMode = ModeOfLevelScene(sceneName);
  engine::Scene* session = scenes.CreateScene("Session");
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera", nullptr, session);
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 5;
  camera->backgroundColor = engine::ColorPalette::Get("cameraBackground");
  if (!GameConfig::Instance())
    engine::GameObject::Create("Config", nullptr, session)->AddComponent<GameConfig>();
  // Created before the level loads, so the mechanisms find a controller. Its HUD and popup
  // references are empty, so a win goes straight on to the next level.
  engine::GameObject::Create("Game Controller", nullptr, session)->AddComponent<GameController>();
  engine::Scene* scene = scenes.LoadScene(sceneName, engine::LoadSceneMode::Additive);
  if (!scene) engine::Log::Error("LaunchOptions: level '{}' could not be opened", sceneName);
  return scene;
}

bool LaunchOptions::ReplaceLevelAlone(int offset) {
  engine::SceneManager& scenes = engine::Engine::Current().Scenes();
  engine::Scene* current = nullptr;
  // A level replaced a moment ago can still be listed while it unloads, so those are passed over.
  for (engine::Scene* s : scenes.LoadedScenes())
    if (IsLevelScene(s->Name()) && !s->IsUnloading()) current = s;
  if (!current) return false;
  // A copy, since the scene that owns the name is unloaded below.
  std::string next = current->Name();
  // "Level Turn Base 5" + 1 = "Level Turn Base 6", when the build has it.
  const size_t digits = next.find_last_not_of("0123456789") + 1;
  if (offset != 0 && digits < next.size()) {
    const std::string candidate =
        next.substr(0, digits) + std::to_string(std::stoi(next.substr(digits)) + offset);
    // A name missing from the build list leaves next unchanged, so the last level plays again. A
    // level name without a trailing number also replays.
    if (scenes.BuildIndexOf(candidate) >= 0) next = candidate;
  }
  scenes.UnloadSceneAsync(current);
  if (!scenes.LoadScene(next, engine::LoadSceneMode::Additive)) return false;
  engine::Log::Info("LaunchOptions: playing '{}'", next);
  return true;
}
