#pragma once
// One loaded instance of a scene file (or a scene made at run time). Two instances of the same
// file can be loaded at once; they differ by Handle().
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  int Handle() const { return handle_; }
  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  // Objects are live (the load finished and no unload has been carried out).
  bool IsLoaded() const { return loaded_; }
  // Root objects in creation order.
  std::vector<GameObject*> RootObjects() const;
  // Every object of the scene in creation order.
  const std::vector<std::unique_ptr<GameObject>>& AllObjects() const { return objects_; }
  bool IsPersistentScene() const { return persistent_; }
  // An unload has been asked for; the objects live until the end of the frame.
  bool IsUnloading() const { return unloading_; }

 private:
  friend class SceneManager;
  friend class Engine;
  friend class GameObject;
  int handle_ = 0;
  std::string name_;
  int buildIndex_ = -1;
  bool loaded_ = false;
  bool persistent_ = false;
  bool unloading_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
