#pragma once
// Short vibration pulses for game feedback (a pin pulled, a button pop). Plays on the first SDL
// haptic device when one exists and does nothing otherwise; the game feeds its saved vibration
// switch through SetEnabled. Headless engines never open a device.
#include <cstdint>

namespace engine {

class Haptics {
 public:
  static void SetEnabled(bool enabled);
  static bool IsEnabled();
  // A pop of `milliseconds` at `strength` (0..1). Ignored while disabled.
  static void Pulse(float strength = 0.5f, int milliseconds = 25);
  // Pulses accepted while enabled since start-up, played or not (no device): what the player
  // would have felt.
  static uint64_t PulseCount();
  // True once a device is open and rumbling works.
  static bool HasDevice();
  // Closes the device (app shutdown).
  static void Shutdown();
};

}  // namespace engine
