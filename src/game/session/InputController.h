#pragma once
// The level's pointer helper: the pointer in world units and whether it is over the UI. Registers
// as Instance() and turns multi-touch off so a single finger drives the mechanisms.
#include "framework/SingletonComponent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class InputController : public SingletonComponent<InputController, SingletonRule::FirstWins> {
 public:
  // The pointer's screen position through the main camera, z = 0; (0, 0, 0) without a camera.
  static engine::Vec3 GetMousePosition();
  // A UI raycast at the pointer hits something, else the event system's own pointer-over check.
  static bool IsMouseOverGUI();

  void OnSingletonAwake() override;

 private:
};
