#pragma once
// Scene build list, loading (single or additive, synchronous or asynchronous with held
// activation) and asynchronous unloading by instance. Loads requested during a frame are carried
// out at its end, so code right after a request must not expect the new objects yet.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Delegate.h"
#include "platform/engine/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous load or unload.
class AsyncOperation {
 public:
  // 0 … 0.9 while loading; stays at 0.9 while activation is held; 1 when done.
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool allowSceneActivation = true;
  Scene* GetScene() const { return scene_; }
  Delegate<AsyncOperation*> completed;

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  bool unload_ = false;
  LoadSceneMode mode_ = LoadSceneMode::Single;
  Scene* scene_ = nullptr;
  std::string name_;
  int framesLeft_ = 0;
};

class SceneManager {
 public:
  // Reads a scene file into the scene, returning the created objects (not yet awoken). Throws
  // ContentError. Installed by the content loader.
  using FileLoader = std::function<std::vector<class GameObject*>(const std::string& path, Scene&)>;
  static void SetFileLoader(FileLoader loader);

  SceneManager();
  ~SceneManager();

  // The build list from <content>/scenes/build.json; index 0 is the start-up scene.
  const std::vector<std::string>& BuildList() const { return buildList_; }
  int SceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
  void ReadBuildList(const std::string& contentRoot);
  int BuildIndexOf(const std::string& name) const;

  Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  // Unloads this instance (not others of the same name) at the end of the frame.
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

  // Loaded scenes in load order, without the persistent one.
  std::vector<Scene*> LoadedScenes() const;
  int SceneCount() const { return static_cast<int>(LoadedScenes().size()); }
  Scene* GetSceneByName(const std::string& name) const;
  Scene* ActiveScene() const;
  void SetActiveScene(Scene* scene);
  Scene* PersistentScene() const { return persistent_.get(); }
  // An empty scene made at run time (tests, tools); loaded at once.
  Scene* CreateScene(const std::string& name);
  bool IsValid(const Scene* scene) const;

  Delegate<Scene*, LoadSceneMode> sceneLoaded;
  Delegate<Scene*> sceneUnloaded;

  // Frame loop: carries out pending loads and unloads.
  void ProcessPending();
  bool HasPending() const { return !ops_.empty(); }

 private:
  Scene* NewScene(const std::string& name, int buildIndex);
  void Activate(AsyncOperation& op);
  void Unload(Scene* scene);
  std::string PathOf(const std::string& name) const;

  std::string contentRoot_;
  std::vector<std::string> buildList_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::shared_ptr<AsyncOperation>> ops_;
  Scene* active_ = nullptr;
  int nextHandle_ = 1;
};

}  // namespace engine
