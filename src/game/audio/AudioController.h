#pragma once
// The sound library's short way to play one clip in a group: used by the city and impact screens,
// the framework button and ButtonClickSound. The main screens use SoundController instead.
#include <memory>
#include <string>

#include "audio/AudioControllerBase.h"
#include "audio/AudioGroupSettings.h"
#include "audio/PlayingSound.h"
#include "platform/sound/AudioClip.h"

namespace Lumaroo::Audio {

class AudioController : public AudioControllerBase {
 public:
  // Loads the clip catalogue for the detected language (LocalizationManager::StaticAwake).
  static void Initialize();
  // `clip` in `group` at `volume_override` (negative counts as 1), started at once.
  static std::shared_ptr<PlayingSound> PlaySound(const engine::AudioClip& clip,
                                                 StreamGroup group = StreamGroup::FX,
                                                 float volume_override = 1, bool loop = false);
  // The same with the clip of that name from the catalogue.
  static std::shared_ptr<PlayingSound> PlaySound(const std::string& snd_name,
                                                 StreamGroup group = StreamGroup::FX,
                                                 float volume_override = 1, bool loop = false);
};

}  // namespace Lumaroo::Audio
