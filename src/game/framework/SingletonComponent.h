#pragma once
// The one registration rule of the game's singleton components. Awake is final: it applies the
// rule, and only the object that holds the instance afterwards runs OnSingletonAwake(), so a
// derived class cannot skip the registration. OnDestroy is final as well: every object runs
// OnSingletonDestroy(), then the instance is released if it was this one.
//   FirstWins:  the registered instance keeps its place; a newcomer loses.
//   NewestWins: a newcomer takes the place of the registered instance.
// With DestroyLoser the losing object's game object is destroyed (the newcomer's under FirstWins,
// the old instance's under NewestWins); without it the loser simply stays unregistered.
// The instance reference is reset with engine::StaticResets between runs.
#include <typeinfo>

#include "framework/SceneObjectSearch.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/StaticResets.h"

enum class SingletonRule { FirstWins, NewestWins };

// Base is the component class the singleton extends (a popup, for instance); it must not define
// Awake or OnDestroy of its own.
template <class T, SingletonRule Rule, bool DestroyLoser = true, class Base = engine::Component>
class SingletonComponent : public Base {
 public:
  static T* Instance() { return instance_.Get(); }
  static bool HasInstance() { return instance_.Get() != nullptr; }

  void Awake() final {
    static const bool kResetRegistered = engine::StaticResets::Add(
        "singleton:" + SceneObjectSearch::FullTypeName(typeid(T)), [] { instance_.Reset(); });
    (void)kResetRegistered;
    T* self = dynamic_cast<T*>(this);
    if (!self) return;
    T* current = instance_.Get();
    if (current && current != self) {
      if constexpr (Rule == SingletonRule::FirstWins) {
        OnSingletonLost();
        if (DestroyLoser) engine::Destroy(this->gameObject());
        return;
      } else {
        if (DestroyLoser) engine::Destroy(current->gameObject());
      }
    }
    instance_ = self;
    OnSingletonAwake();
  }

  void OnDestroy() final {
    OnSingletonDestroy();
    if (instance_.Get() == static_cast<engine::Component*>(this)) instance_.Reset();
  }

 protected:
  // Runs on the object that has just become the instance.
  virtual void OnSingletonAwake() {}
  // Runs on a newcomer that loses under FirstWins, before its object is destroyed.
  virtual void OnSingletonLost() {}
  // Runs on every object of the type when it is destroyed, before the instance is released.
  virtual void OnSingletonDestroy() {}

  static void SetInstance(T* t) { instance_ = t; }

 private:
  static inline engine::Ref<T> instance_;
};
