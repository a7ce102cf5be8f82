#pragma once
// The start-up keeper: kept across scene loads, it lets the loading screen run (or, without one,
// waits for the configuration to be read or the loading time-out itself) and then opens the home
// screen. It sits on the start-up scene's root object.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"

class Persistent : public engine::Component {
 public:
  float loadingTime = 8;  // seconds, real time: the longest wait for the configuration
  float endDelay = 0.5f;  // seconds, real time, after the configuration arrives

  // The home screen, or the gameplay screen while the build has no home screen.
  static std::string FirstScreen();

  void Awake() override;
  void Start() override;

 private:
  engine::Coroutine Loading();
  engine::Coroutine WaitForConfiguration();
  engine::Coroutine OpenAskedSceneWhenConfigured();
  void OpenAskedScene();
  static void OpenFirstScreen();
  // Asks the attribution service for the advertising id, then reports it ("user_adid").
  static void RequestAdvertisingId();
};
