#pragma once
// A sound request being built: clips (one, or a sequence with pauses), group, volume, loop and
// callbacks, then Start() hands back the playing sound. Made by AudioControllerBase::Play.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioGroupSettings.h"
#include "platform/sound/AudioClip.h"

namespace engine {
class AudioSource;
}

namespace Lumaroo::Audio {

class PlayingSound;

class AudioHandler {
 public:
  bool loop = false;
  float volume = 1;
  int stream_group_id = 0;
  bool duplicates_allowed = true;
  float pitch = 1;
  float start_time = 0;  // seconds into the clip
  bool ignore_pause = false;
  bool managed_call_stop = true;
  std::string mixer_group;                      // "" is none
  std::optional<std::vector<float>> intervals;  // seconds before each clip (and one after the last)
  std::function<void()> complete_action;
  std::function<void()> stop_action;
  std::vector<engine::AudioClip> audio_clips;
  std::shared_ptr<PlayingSound> playingSound;

  bool isSoundStarted() const { return playingSound != nullptr; }

  AudioHandler& Group(int index);
  AudioHandler& Volume(float v);
  AudioHandler& Loop(bool b);
  bool Loop() const { return loop; }
  AudioHandler& IgnorePause(bool b);
  AudioHandler& Intervals(std::vector<float> seconds);
  std::shared_ptr<PlayingSound> Start() { return Start(nullptr, 0); }
  // On the caller's source when given, else on a free stream of the group; a fade above 0 raises
  // the volume from 0 over that many seconds.
  std::shared_ptr<PlayingSound> Start(engine::AudioSource* source, float fade_time = 0);
  // Seconds of the whole sound: clips at their pitch, the pauses, a frame per clip.
  float CalculateFullLength() const;

 private:
  bool ChangeableBeforeStart(const char* setting) const;
};

struct AudioHandlerExtensions {
  static AudioHandler& Group(AudioHandler& handler, StreamGroup group) {
    return handler.Group(static_cast<int>(group));
  }
};

}  // namespace Lumaroo::Audio
