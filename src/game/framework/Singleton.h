#pragma once
// Base of the game's singleton components where the newest instance wins: creating a second
// object destroys the first one's object. Instance() is the stored reference, without lookup.
// Used by SaveController, ResourceController, SoundController and TopCanvas; the rule is
// SingletonComponent's NewestWins, and a derived class starts in OnInstanceAwake().
#include "framework/SingletonComponent.h"
#include "platform/engine/GameObject.h"

template <class T>
class Singleton : public SingletonComponent<T, SingletonRule::NewestWins> {
 public:
  // Editor value: the object joins the persistent set when it is created.
  bool dontDestroyOnLoad = false;

 protected:
  // Runs on the new instance, after it has joined the persistent set when asked to.
  virtual void OnInstanceAwake() {}

  void OnSingletonAwake() final {
    if (dontDestroyOnLoad) engine::DontDestroyOnLoad(this->gameObject());
    OnInstanceAwake();
  }
};
