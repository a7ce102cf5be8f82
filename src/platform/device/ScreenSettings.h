#pragma once
// Display settings the game asks for at start-up: keep the screen on (the screen saver is
// disabled through SDL), the target frame rate the app's loop paces itself to, and multi-touch.
namespace engine {

class ScreenSettings {
 public:
  // Never sleep while the game runs. Applied now when SDL video is up, else when ApplyPending runs.
  static void SetKeepScreenOn(bool keepOn);
  static bool KeepScreenOn();
  // Frames per second; 0 or less means "as fast as the display allows". Default 60.
  static void SetTargetFrameRate(int fps);
  static int TargetFrameRate();
  // Seconds per frame for the target rate, 0 when uncapped.
  static double TargetFrameSeconds();
  static void SetMultiTouchEnabled(bool enabled);
  static bool MultiTouchEnabled();
  // Called by the app once SDL video is initialised.
  static void ApplyPending();
};

}  // namespace engine
