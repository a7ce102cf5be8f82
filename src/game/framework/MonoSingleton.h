#pragma once
// Base of the framework's singleton components where the first instance wins: a later object
// of the same type destroys itself when it is created, and Instance() finds a loaded object
// lazily when none has registered yet. Used by ServiceProvider and StorageModule. The rule is
// SingletonComponent's FirstWins; derived classes start in Init().
#include <mutex>

#include "framework/SceneObjectSearch.h"
#include "framework/SingletonComponent.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"

namespace Tessel {

template <class T>
class MonoSingleton : public SingletonComponent<T, SingletonRule::FirstWins> {
  using Base = SingletonComponent<T, SingletonRule::FirstWins>;

 public:
  // Editor value: the object joins the persistent set when it becomes the instance.
  bool _dontDestroyOnLoad = false;

  // The registered instance, else the first loaded T found (logged when there are several);
  // null with an error logged when none is loaded.
  static T* Instance() {
    if (T* t = Base::Instance()) return t;
    std::lock_guard<std::recursive_mutex> lock(LockObject());
    if (T* t = Base::Instance()) return t;
    auto found = SceneObjectSearch::FindObjectsOfType<T>();
    if (found.empty()) {
      engine::Log::Error("[MonoSingleton] You are trying to get not created instance of {}", TypeName());
      return nullptr;
    }
    Base::SetInstance(found.front());
    if (found.size() > 1)
      engine::Log::Error(
          "[MonoSingleton] Something went really wrong - there should never be more than 1 {}!", TypeName());
    return Base::Instance();
  }

  // The registered instance, else an existing loaded T (an error: it should have registered),
  // else a new object named after the type carrying a new T.
  static T* CreateInstance(bool dontDestroyOnLoad = false) {
    if (T* t = Base::Instance()) return t;
    std::lock_guard<std::recursive_mutex> lock(LockObject());
    if (T* t = Base::Instance()) return t;
    auto found = SceneObjectSearch::FindObjectsOfType<T>();
    if (!found.empty()) {
      Base::SetInstance(found.front());
      engine::Log::Error(
          "[MonoSingleton]: You trying to create instance of {}, but it is already existing! ({})",
          TypeName(), found.front()->gameObject()->Name());
      if (found.size() > 1)
        engine::Log::Error(
            "[MonoSingleton]: Something went really wrong - there should never be more than 1 {}!",
            TypeName());
      return Base::Instance();
    }
    engine::GameObject* go = engine::GameObject::Create(SceneObjectSearch::ShortTypeName(typeid(T)));
    // Adding wakes the component at once, which registers it and runs Init().
    T* t = go->AddComponent<T>();
    Base::SetInstance(t);
    if (dontDestroyOnLoad) engine::DontDestroyOnLoad(go);
    return t;
  }

  // Runs once on the registered instance when it is created.
  virtual void Init() {}

 protected:
  void OnSingletonAwake() final {
    if (_dontDestroyOnLoad) engine::DontDestroyOnLoad(this->gameObject());
    Init();
  }

 private:
  static std::string TypeName() { return SceneObjectSearch::FullTypeName(typeid(T)); }
  // Created on first use of the type, like a static initialised in the type's constructor.
  static std::recursive_mutex& LockObject() {
    static std::recursive_mutex lockObject;
    return lockObject;
  }
};

}  // namespace Tessel
