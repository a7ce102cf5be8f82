// The scene and template loader on an arbitrary scene file, over the game's own content (so
// templates and every registered component type are in reach): a file is either built into the
// scene or refused with a ContentError that leaves the scene as it was.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/ContentLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetConsole(false);
    return true;
  }();
  (void)quiet;
  // As the loader reads a file: malformed JSON is refused before any object is made.
  const auto doc =
      nlohmann::json::parse(std::string_view(reinterpret_cast<const char*>(data), size), nullptr, false);
  if (doc.is_discarded()) return 0;
  // A fresh engine each time: nothing of one input reaches the next.
  engine::Engine engine(engine::EngineOptions{.headless = true, .seed = 1});
  engine::Scene* scene = engine.Scenes().CreateScene("Fuzz");
  try {
    const auto made = engine::ContentLoader::LoadJson(doc, "fuzz.json", *scene, nullptr);
    for (engine::GameObject* g : made)
      if (!g || g->GetScene() != scene) std::abort();
  } catch (const engine::ContentError&) {
    if (!scene->AllObjects().empty()) std::abort();
  }
  return 0;
}
