#pragma once
// The single pointer as the game polls it: pressed, held and released this frame, and its
// position on the screen and in the world (through the main camera, z = 0). Only the first touch
// or the left mouse button drives it. State changes once per frame, in the input system's
// BeginFrame, so every reader in a frame sees the same answers.
#include <vector>

#include "platform/engine/Math.h"
#include "platform/input/PointerEvent.h"

namespace engine {

class Input {
 public:
  // Pressed in this frame / held now / released in this frame (button 0 only).
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButton(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  // Screen pixels of the game area, origin bottom-left.
  static Vec2 MousePosition();
  // The pointer through the main camera; (0, 0) without a camera.
  static Vec3 PointerWorldPosition();
  // 1 while a touch or the button is down, else 0.
  static int TouchCount();
  // Kept for the game's "one pointer only" switch; extra touches are always ignored.
  static bool multiTouchEnabled;

  // Queues an event for the next frame's BeginFrame (tests, tools, autoplay).
  static void Inject(PointerEvent event);
  // Convenience: a press and release at a screen point over the next two frames.
  static void InjectTap(Vec2 screen);
  // A world point through the main camera to a screen point.
  static Vec2 WorldToScreen(Vec2 world);
};

}  // namespace engine
