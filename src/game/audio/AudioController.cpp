/*
 * Both PlaySound forms turn their argument into an AudioHandler through Play and pass it to Begin,
 * which sets group, volume and loop and starts it. When no clip results, Start gives back
 * PlayingSound::None().
 */
#include "audio/AudioController.h"

#include "audio/LocalizationManager.h"

namespace Lumaroo::Audio {
namespace {
std::shared_ptr<PlayingSound> Begin(AudioHandler handler, StreamGroup group, float volume, bool loop) {
  // A volume of -1 becomes 1, while 0 stays 0 and plays silently.
  return AudioHandlerExtensions::Group(handler, group).Volume(volume < 0 ? 1.f : volume).Loop(loop).Start();
}
}  // namespace

void AudioController::Initialize() { LocalizationManager::StaticAwake(); }

std::shared_ptr<PlayingSound> AudioController::PlaySound(const engine::AudioClip& clip, StreamGroup group,
                                                         float volume_override, bool loop) {
  std::vector<engine::AudioClip> clips;
  // A null clip leaves the list empty, which Play reports as an error.
  if (clip) clips.push_back(clip);
  return Begin(Play(clips), group, volume_override, loop);
}

std::shared_ptr<PlayingSound> AudioController::PlaySound(const std::string& snd_name, StreamGroup group,
                                                         float volume_override, bool loop) {
  return Begin(Play(std::vector<std::string>{snd_name}), group, volume_override, loop);
}

}  // namespace Lumaroo::Audio
