#pragma once
// One group of the sound library ("FX", "VOICE", "MUSIC"): its persistent carrier of audio
// sources, its streams, and the volume and mute read once from the preferences "volume" and
// "muted" + the group name. The library never writes those keys.
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioGroupSettings.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace Lumaroo::Audio {

class AudioStream;
class PlayingSound;

class AudioStreamContainer {
 public:
  static constexpr const char* VOLUME_KEY_PREFIX = "volume";
  static constexpr const char* MUTE_KEY_PREFIX = "muted";

  AudioStreamContainer(std::string name, AudioGroupSettings settings);

  engine::Ref<engine::GameObject> src_parent;
  std::string stream_type_name;
  AudioGroupSettings group_settings;
  float volume = 1;
  bool mute = false;
  bool solo_playing = false;
  std::vector<std::shared_ptr<AudioStream>> elements;
  // (sound name, counter) after Release(); the name is empty and the counter 0.
  engine::Delegate<const std::string&, int&> OnStopSound;

  // The first idle stream of the group's own sources, else a new one on the carrier.
  std::shared_ptr<AudioStream> GetEmpty();
  void Release();
  // A new handle for the first busy stream playing a clip of that name (any case); none for "".
  std::shared_ptr<PlayingSound> GetPlaying(const std::string& snd_name);
  // A stream for a caller's source, part of the group until it stops.
  std::shared_ptr<AudioStream> BindStream(engine::AudioSource* source);
  void UnbindStream(AudioStream* stream);
  bool IsMusicLike() const { return group_settings.isMusicLike; }
  bool IsMuted() const { return mute; }
  float VolumeMultiplierForStreams() const { return volume * group_settings.volume_multiplier; }
  bool Solo() const { return solo_playing; }

 private:
  engine::GameObject* Carrier();
};

}  // namespace Lumaroo::Audio
