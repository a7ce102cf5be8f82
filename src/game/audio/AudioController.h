#pragma once
// The sound library's entry for effects played by name of clip into a mixer group, for screens
// that have no audio source of their own (button clicks, city and impact screens). Clips play on
// one persistent source object created on first use; looping clips replace the current loop.
#include <string>

#include "platform/sound/AudioClip.h"

namespace Lumaroo::Audio {

class AudioController {
 public:
  static constexpr const char* SFX_GROUP = "Sfx";
  // Plays `clip` routed to `group` at `volume` (0..1); nothing for an empty clip.
  static void PlaySound(const engine::AudioClip& clip, const std::string& group, float volume, bool loop);
  // One-shots started through PlaySound that are still sounding (0 before the first).
  static int PlayingCount();
};

}  // namespace Lumaroo::Audio
