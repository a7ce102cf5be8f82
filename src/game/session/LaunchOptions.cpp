#include "session/LaunchOptions.h"

#include "config/GameConfig.h"
#include "platform/engine/ColorPalette.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticResets.h"
#include "platform/render/Camera.h"
#include "session/GameController.h"

std::string LaunchOptions::level;
bool LaunchOptions::autoplay = false;
const bool kLaunchStaticsReset = engine::StaticResets::Add("LaunchOptions", [] {
  LaunchOptions::level.clear();
  LaunchOptions::autoplay = false;
});

bool LaunchOptions::IsLevelScene(const std::string& sceneName) {
  return sceneName.rfind("Level ", 0) == 0;
}

void LaunchOptions::Reset() {
  level.clear();
  autoplay = false;
}

engine::Scene* LaunchOptions::LoadLevelAlone(const std::string& sceneName) {
  engine::SceneManager& scenes = engine::Engine::Current().Scenes();
  engine::Scene* session = scenes.CreateScene("Session");
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera", nullptr, session);
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 5;
  camera->backgroundColor = engine::ColorPalette::Get("cameraBackground");
  engine::GameObject::Create("Config", nullptr, session)->AddComponent<GameConfig>();
  engine::GameObject::Create("Game Controller", nullptr, session)->AddComponent<GameController>();
  engine::Scene* scene = scenes.LoadScene(sceneName, engine::LoadSceneMode::Additive);
  if (!scene) engine::Log::Error("LaunchOptions: level '{}' could not be opened", sceneName);
  return scene;
}
