/*
 * Owns the scenes and carries out loads and unloads, which are queued as AsyncOperations and run
 * by ProcessPending. A load registers an empty Scene at once, so callers can hold its pointer, and
 * Activate later fills it, wakes its objects and raises the events. Outside a frame, LoadScene
 * skips the queue and activates directly. Unload destroys the objects, chooses another active
 * scene, raises sceneUnloaded and only then frees the Scene.
 */
#include "platform/engine/SceneManager.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/engine/Assert.h"
#include "platform/engine/ContentLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {
// When set, it replaces ContentLoader::LoadSceneFile for every scene file; an empty function
// brings the default back.
SceneManager::FileLoader g_loader;
constexpr int kAsyncLoadSteps = 3;  // ProcessPending calls an asynchronous load takes to reach 0.9
}  // namespace

void SceneManager::SetFileLoader(FileLoader loader) { g_loader = std::move(loader); }

SceneManager::SceneManager() {
  // Kept apart from scenes_, so it is not listed, found by name or replaced by a single load, and
  // Unload refuses it.
  persistent_ = std::make_unique<Scene>();
  persistent_->name_ = "DontDestroyOnLoad";
  persistent_->persistent_ = true;
  persistent_->loaded_ = true;
  persistent_->handle_ = nextHandle_++;
}

SceneManager::~SceneManager() = default;

void SceneManager::ReadBuildList(const std::string& contentRoot) {
  contentRoot_ = contentRoot;
  buildList_.clear();
  std::string path = contentRoot + "/scenes/build.json";
  const JsonResult doc = JsonReader::ReadFile(path);
  if (!doc) {
    if (doc.error.missing)
      Log::Warning("No build list at {}; scenes load by name only", path);
    else
      Log::Error("Build list {}", doc.error.Text());
    return;
  }
  try {
    for (auto& s : doc->at("scenes")) buildList_.push_back(s.get<std::string>());
  } catch (const std::exception& e) {
    Log::Error("Build list {} is broken: {}", path, e.what());
    // Drops the names read before the error, so no build index points into half a list.
    buildList_.clear();
  }
}

int SceneManager::BuildIndexOf(const std::string& name) const {
  auto it = std::find(buildList_.begin(), buildList_.end(), name);
  // -1 marks a scene that can be loaded by name but has no place in the build list.
  return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

std::string SceneManager::PathOf(const std::string& name) const {
  return contentRoot_ + "/scenes/" + name + ".json";
}

Scene* SceneManager::NewScene(const std::string& name, int buildIndex) {
  auto s = std::make_unique<Scene>();
  s->name_ = name;
  s->buildIndex_ = buildIndex;
  s->handle_ = nextHandle_++;
  Scene* raw = s.get();
  // The vector may move its pointers when it grows, but the Scene itself stays put, so raw remains
  // usable until the scene is erased.
  scenes_.push_back(std::move(s));
  return raw;
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  if (!std::filesystem::exists(PathOf(name))) {
    Log::Error("Scene '{}' couldn't be loaded: no file {}", name, PathOf(name));
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->name_ = name;
  op->mode_ = mode;
  op->scene_ = NewScene(name, BuildIndexOf(name));
  op->progress_ = 0.9f;
  Scene* scene = op->scene_;
  Engine* engine = Engine::TryCurrent();
  // During a frame the switch waits, so objects still being updated are not destroyed under the
  // running code.
  if (engine && engine->InFrame()) {
    ops_.push_back(std::move(op));  // carried out at the end of this frame
  } else {
    Activate(*op);
  }
  // An immediate activation that failed has already freed the scene, so the pointer is checked
  // before it is returned.
  return IsValid(scene) ? scene : nullptr;
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
    Log::Error("Scene with build index {} couldn't be loaded: the build list has {} scenes", buildIndex,
               SceneCountInBuildSettings());
    return nullptr;
  }
  return LoadScene(buildList_[buildIndex], mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->name_ = name;
  op->mode_ = mode;
  op->framesLeft_ = kAsyncLoadSteps;
  if (!std::filesystem::exists(PathOf(name))) {
    Log::Error("Scene '{}' couldn't be loaded: no file {}", name, PathOf(name));
    // Returned already done and never queued, so completed is not raised; the caller should look
    // at the operation's state first.
    op->done_ = true;
    return op;
  }
  op->scene_ = NewScene(name, BuildIndexOf(name));
  ops_.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
  auto op = std::make_shared<AsyncOperation>();
  op->unload_ = true;
  if (!IsValid(scene) || scene->unloading_) {
    Log::Error("UnloadSceneAsync: the scene is not loaded");
    op->done_ = true;
    return op;
  }
  // Set at request time, so a second unload of the same scene is refused while the first one
  // waits.
  scene->unloading_ = true;
  op->scene_ = scene;
  op->name_ = scene->Name();
  ops_.push_back(op);
  return op;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_)
    if (s->loaded_) out.push_back(s.get());
  return out;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (auto& s : scenes_)
    if (s->loaded_ && s->name_ == name) return s.get();
  return nullptr;
}

Scene* SceneManager::ActiveScene() const { return active_; }

void SceneManager::SetActiveScene(Scene* scene) {
  PP_ASSERT(IsValid(scene) && scene->loaded_, "SetActiveScene needs a loaded scene");
  active_ = scene;
}

Scene* SceneManager::CreateScene(const std::string& name) {
  Scene* s = NewScene(name, -1);
  s->loaded_ = true;
  if (!active_) active_ = s;
  return s;
}

bool SceneManager::IsValid(const Scene* scene) const {
  if (!scene) return false;
  if (scene == persistent_.get()) return true;
  // Compares addresses without reading through the pointer, so a scene that has been freed can
  // still be asked about.
  return std::any_of(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
}

void SceneManager::Unload(Scene* scene) {
  if (!IsValid(scene) || scene->persistent_) return;
  Engine::Current().DestroySceneObjects(*scene);
  scene->loaded_ = false;
  if (active_ == scene) {
    active_ = nullptr;
    // The earliest created scene that is still loaded takes over; with none left, the active scene
    // is null.
    for (auto& s : scenes_)
      if (s.get() != scene && s->loaded_) {
        active_ = s.get();
        break;
      }
  }
  // Listeners can still read the scene's name and handle here, but its objects are destroyed and
  // IsLoaded is false.
  sceneUnloaded.Invoke(scene);
  // Operations still naming the scene forget it before it is freed.
  for (auto& op : ops_)
    if (op->scene_ == scene) op->scene_ = nullptr;
  std::erase_if(scenes_, [&](auto& s) { return s.get() == scene; });
}

void SceneManager::Activate(AsyncOperation& op) {
  Scene* scene = op.scene_;
  if (op.mode_ == LoadSceneMode::Single) {
    // Collected first because Unload erases from scenes_, which would break a loop running over
    // it.
    std::vector<Scene*> old;
    for (auto& s : scenes_)
      if (s.get() != scene && s->loaded_) old.push_back(s.get());
    for (Scene* s : old) Unload(s);
    // Scenes still loading stay queued; a single load only replaces what is loaded.
  }
  std::vector<GameObject*> objects;
  try {
    objects = g_loader ? g_loader(PathOf(op.name_), *scene)
                       : ContentLoader::LoadSceneFile(PathOf(op.name_), *scene);
  } catch (const ContentError& e) {
    Log::Error("Scene '{}' couldn't be loaded: {}", op.name_, e.what());
    // Objects made before the error go first, then the scene. A single load has by now unloaded
    // the previous scenes, so they do not come back.
    Engine::Current().DestroySceneObjects(*scene);
    std::erase_if(scenes_, [&](auto& s) { return s.get() == scene; });
    op.scene_ = nullptr;
    op.progress_ = 1;
    op.done_ = true;
    op.completed.Invoke(&op);
    return;
  }
  // Loaded and active are set before Wake, so code that runs while the objects wake already sees
  // the new scene in place.
  scene->loaded_ = true;
  if (op.mode_ == LoadSceneMode::Single || !active_) active_ = scene;
  Engine::Current().Wake(objects);
  op.progress_ = 1;
  op.done_ = true;
  // Listeners hear of the load only after the objects are awake and the operation reads as done.
  sceneLoaded.Invoke(scene, op.mode_);
  op.completed.Invoke(&op);
}

void SceneManager::ProcessPending() {
  // Operations run in request order; an unload and a load of the same name coexist this way.
  std::vector<std::shared_ptr<AsyncOperation>> keep;
  // The queue is taken out first, so callbacks can add requests to ops_ without disturbing this
  // loop.
  auto ops = std::move(ops_);
  ops_.clear();
  for (auto& op : ops) {
    if (op->unload_) {
      Scene* s = op->scene_;
      op->progress_ = 1;
      // Marked done before Unload, so a sceneUnloaded listener that checks the operation sees it
      // finished.
      op->done_ = true;
      Unload(s);
      op->completed.Invoke(op.get());
      continue;
    }
    if (!op->scene_) {  // its scene went away (an engine shutdown)
      op->done_ = true;
      continue;
    }
    if (op->framesLeft_ > 0) {
      --op->framesLeft_;
      // With 3 steps, progress reads 0.3, 0.6 and 0.9 on successive calls; the fourth call can
      // activate.
      op->progress_ = 0.9f * float(kAsyncLoadSteps - op->framesLeft_) / kAsyncLoadSteps;
      keep.push_back(std::move(op));
      continue;
    }
    op->progress_ = 0.9f;
    // Waits at 0.9, looked at again on each call, until the caller allows activation.
    if (!op->allowSceneActivation) {
      keep.push_back(std::move(op));
      continue;
    }
    Activate(*op);
  }
  // Requests made while these ran go after the ones kept.
  for (auto& op : ops_) keep.push_back(std::move(op));
  ops_ = std::move(keep);
}

}  // namespace engine
