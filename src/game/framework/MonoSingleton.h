#pragma once
// Base of the framework's singleton components where the first instance wins: a later object
// of the same type destroys itself when it is created, and Instance() finds a loaded object
// lazily when none has registered yet. Used by ServiceProvider and StorageModule.
#include <mutex>

#include "framework/SceneObjectSearch.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"

namespace Tessel {

template <class T>
class MonoSingleton : public engine::Component {
 public:
  // Editor value: the object joins the persistent set when it becomes the instance.
  bool _dontDestroyOnLoad = false;

  // The registered instance, else the first loaded T found (logged when there are several);
  // null with an error logged when none is loaded.
  static T* Instance() {
    if (T* t = _instance.Get()) return t;
    std::lock_guard<std::recursive_mutex> lock(LockObject());
    if (T* t = _instance.Get()) return t;
    auto found = SceneObjectSearch::FindObjectsOfType<T>();
    if (found.empty()) {
      engine::Log::Error("[MonoSingleton] You are trying to get not created instance of {}", TypeName());
      return nullptr;
    }
    _instance = found.front();
    if (found.size() > 1)
      engine::Log::Error(
          "[MonoSingleton] Something went really wrong - there should never be more than 1 {}!", TypeName());
    return _instance.Get();
  }

  // An instance is registered and its object is alive.
  static bool HasInstance() { return _instance.Get() != nullptr; }

  // The registered instance, else an existing loaded T (an error: it should have registered),
  // else a new object named after the type carrying a new T.
  static T* CreateInstance(bool dontDestroyOnLoad = false) {
    if (T* t = _instance.Get()) return t;
    std::lock_guard<std::recursive_mutex> lock(LockObject());
    if (T* t = _instance.Get()) return t;
    auto found = SceneObjectSearch::FindObjectsOfType<T>();
    if (!found.empty()) {
      _instance = found.front();
      engine::Log::Error(
          "[MonoSingleton]: You trying to create instance of {}, but it is already existing! ({})",
          TypeName(), found.front()->gameObject()->Name());
      if (found.size() > 1)
        engine::Log::Error(
            "[MonoSingleton]: Something went really wrong - there should never be more than 1 {}!",
            TypeName());
      return _instance.Get();
    }
    engine::GameObject* go = engine::GameObject::Create(SceneObjectSearch::ShortTypeName(typeid(T)));
    // Adding wakes the component at once, which registers it and runs Init().
    T* t = go->AddComponent<T>();
    _instance = t;
    if (dontDestroyOnLoad) engine::DontDestroyOnLoad(go);
    return t;
  }

  // Runs once on the registered instance when it is created.
  virtual void Init() {}

  // Registration: the first instance wins; a later one destroys its own object.
  void Awake() final {
    if (!_instance.Get()) {
      _instance = dynamic_cast<T*>(this);
      if (!_instance.Get()) return;
    } else if (_instance.Get() != static_cast<engine::Component*>(this)) {
      engine::Destroy(gameObject());
      return;
    }
    T* self = _instance.Get();
    if (self->_dontDestroyOnLoad) engine::DontDestroyOnLoad(self->gameObject());
    self->Init();
  }

  void OnDestroy() override {
    if (_instance.Get() == static_cast<engine::Component*>(this)) _instance.Reset();
  }

 private:
  static std::string TypeName() { return SceneObjectSearch::FullTypeName(typeid(T)); }
  // Created on first use of the type, like a static initialised in the type's constructor.
  static std::recursive_mutex& LockObject() {
    static std::recursive_mutex lockObject;
    return lockObject;
  }
  static inline engine::Ref<T> _instance;
};

}  // namespace Tessel
