/*
 * Plays rumble pulses through one lazily opened SDL device. The switch, counter and device handle
 * live in a single function-local static, and Pulse passes through the enabled check, the count
 * and the headless check before it touches SDL.
 */
#include "platform/device/Haptics.h"

#include <SDL.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

struct State {
  bool isEnabled = true;
  bool triedOpen = false;
  SDL_Haptic* device = nullptr;
  uint64_t pulses = 0;
};

State& Haptic() {
  static State state;
  return state;
}

bool IsHeadless() {
  const Engine* engine = Engine::TryCurrent();
  return !engine || engine->Options().headless;
}

// Opened on the first pulse, not at start-up: most sessions never vibrate.
SDL_Haptic* Device() {
  State& s = Haptic();
  // A failed attempt is remembered as well, so later pulses return null at once instead of probing
  // the hardware and logging again.
  if (s.triedOpen) return s.device;
  s.triedOpen = true;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    Log::Info("Haptics: unavailable ({})", SDL_GetError());
    return nullptr;
  }
  if (SDL_NumHaptics() <= 0) return nullptr;
  s.device = SDL_HapticOpen(0);
  if (s.device && SDL_HapticRumbleInit(s.device) != 0) {
    Log::Info("Haptics: device cannot rumble ({})", SDL_GetError());
    SDL_HapticClose(s.device);
    s.device = nullptr;
  }
  return s.device;
}

}  // namespace

void Haptics::SetEnabled(bool enabled) { Haptic().isEnabled = enabled; }
bool Haptics::IsEnabled() { return Haptic().isEnabled; }
uint64_t Haptics::PulseCount() { return Haptic().pulses; }
bool Haptics::HasDevice() { return Haptic().device != nullptr; }

void Haptics::Pulse(float strength, int milliseconds) {
  State& s = Haptic();
  if (!s.isEnabled) return;
  ++s.pulses;
  if (IsHeadless()) return;
  // Clamping comes before the unsigned cast, so a negative duration becomes 1 ms rather than a
  // huge value; 5000 becomes 1000.
  if (SDL_Haptic* device = Device())
    SDL_HapticRumblePlay(device, std::clamp(strength, 0.f, 1.f),
                         static_cast<Uint32>(std::clamp(milliseconds, 1, 1000)));
}

void Haptics::Shutdown() {
  State& s = Haptic();
  if (s.device) SDL_HapticClose(s.device);
  if (s.triedOpen) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  s.device = nullptr;
  // Clearing the flag lets a pulse after shutdown open the device again.
  s.triedOpen = false;
}

}  // namespace engine
