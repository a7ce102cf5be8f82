#pragma once
// One sound an AudioSource is playing (its clip, or one of its one-shots): the play position kept
// in clip seconds by real time, and the mixer channel that makes it heard. The position is the
// truth; the channel follows it, so silent mode behaves the same without a mixer.
#include "platform/sound/AudioClip.h"

namespace engine {

class AudioSystem;

class AudioVoice {
 public:
  void Start(AudioSystem& system, AudioClip clip, double atSeconds, float pitch, bool loop);
  // Moves the position by `seconds` of real time at `pitch`; false once a non-looping voice has
  // reached its end (its channel is released then).
  bool Advance(AudioSystem& system, double seconds, float pitch, bool loop);
  // Pushes gain, pitch and pause to the channel when they changed.
  void Sync(AudioSystem& system, float gain, float pitch, bool paused);
  void Seek(AudioSystem& system, double seconds);
  void Stop(AudioSystem& system);

  bool Active() const { return active_; }
  double Position() const { return position_; }  // clip seconds
  const AudioClip& Clip() const { return clip_; }
  float Gain() const { return gain_ < 0 ? 0.f : gain_; }  // last sent to the channel

 private:
  void Restart(AudioSystem& system, double atSeconds);

  AudioClip clip_;
  double position_ = 0;
  int channel_ = -1;
  bool active_ = false;
  float chunkPitch_ = 1;
  bool chunkLoops_ = false;  // the mixer repeats the whole clip by itself
  bool loop_ = false;
  bool mixerPaused_ = false;
  float gain_ = -1;
};

}  // namespace engine
