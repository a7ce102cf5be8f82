#include "app/App.h"

#include <chrono>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"

using namespace engine;

int RunApp(const AppOptions& options) {
  DataFolder::Set(options.dataDir);
  Log::OpenFile(DataFolder::File("pinpath.log"));
  Prefs::Open(DataFolder::File(Prefs::DEFAULT_FILE_NAME));

  EngineOptions eo;
  eo.headless = options.headless;
  eo.seed = options.seed ? options.seed
                         : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  Engine engine(eo);
  std::string first = options.scene;
  if (first.empty() && engine.Scenes().SceneCountInBuildSettings() > 0)
    first = engine.Scenes().BuildList().front();
  if (first.empty() || !engine.Scenes().LoadScene(first)) {
    Log::Error("No start-up scene could be loaded");
    return 1;
  }
  Log::Info("Started scene '{}'", first);
  int frames = options.frames > 0 ? options.frames : 600;
  for (int i = 0; i < frames && !engine.QuitRequested(); ++i) engine.Step(1.f / 60.f);
  engine.SendApplicationQuit();
  if (!Prefs::Save()) return 1;
  return 0;
}
