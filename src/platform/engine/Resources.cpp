/*
 * Creates objects from prefab files or live originals, and reads text assets. Both Instantiate
 * paths pick a scene, let ContentLoader build a batch, wake it and return its first object; a
 * ContentError is logged and becomes null.
 */
#include "platform/engine/Resources.h"

#include <filesystem>

#include "platform/engine/ContentLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextFile.h"

namespace engine {
namespace {
// A parent decides the scene, since the new object joins its hierarchy; without one the active
// scene is used, which may be null.
Scene* TargetScene(Transform* parent) {
  if (parent) return parent->gameObject()->GetScene();
  return Engine::Current().Scenes().ActiveScene();
}
}  // namespace

GameObject* Resources::Instantiate(const std::string& resourcePath, Transform* parent) {
  Scene* scene = TargetScene(parent);
  if (!scene) {
    Log::Error("Instantiate '{}': no scene is loaded", resourcePath);
    return nullptr;
  }
  try {
    auto batch = ContentLoader::LoadPrefab(resourcePath, *scene, parent);
    if (batch.empty()) return nullptr;
    // Held as a Ref because waking can run code that destroys the new root; Get then returns null,
    // not a dangling pointer.
    Ref<GameObject> root = batch.front();
    Engine::Current().Wake(batch);
    return root.Get();
  } catch (const ContentError& e) {
    Log::Error("Instantiate '{}' failed: {}", resourcePath, e.what());
    return nullptr;
  }
}

GameObject* Resources::Instantiate(GameObject* original, Transform* parent) {
  if (!original) return nullptr;
  // Without a parent, the copy stays in the original's scene, not the active one.
  Scene* scene = parent ? TargetScene(parent) : original->GetScene();
  try {
    auto batch = ContentLoader::Clone(original, *scene, parent);
    Ref<GameObject> root = batch.front();
    Engine::Current().Wake(batch);
    return root.Get();
  } catch (const ContentError& e) {
    Log::Error("Instantiate copy of '{}' failed: {}", original->Name(), e.what());
    return nullptr;
  }
}

bool Resources::Exists(const std::string& resourcePath) {
  return std::filesystem::exists(Engine::Current().ContentRoot() + "/prefabs/" + resourcePath + ".json");
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  std::string base = Engine::Current().ContentRoot() + "/resources/" + path;
  for (const char* ext : {"", ".json", ".txt"}) {
    std::string file = base + ext;
    if (!std::filesystem::is_regular_file(file)) continue;
    std::string error;
    if (auto text = TextFile::Read(file, &error)) return text;
    // The first file found decides: if it cannot be read, later extensions are not tried.
    Log::Error("resource {}: {}", file, error);
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace engine
