/*
 * Keeps a sound's position by adding elapsed time, and restarts its mixer channel only when the
 * two would part. Start takes a channel, Advance and Sync then move the position and send changes,
 * and Stop gives the channel back.
 */
#include "platform/sound/AudioVoice.h"

#include <cmath>

#include "platform/sound/AudioSystem.h"

namespace engine {
namespace {
// Compares in hundredths: 1.004 equals 1.0, but 1.006 does not, so tiny drifts do not restart the
// chunk.
bool SamePitch(float a, float b) { return std::lround(a * 100) == std::lround(b * 100); }
}  // namespace

void AudioVoice::Start(AudioSystem& system, AudioClip clip, double atSeconds, float pitch, bool loop) {
  Stop(system);
  clip_ = std::move(clip);
  position_ = atSeconds;
  loop_ = loop;
  chunkPitch_ = pitch;
  mixerPaused_ = false;
  // No real gain is negative, so the next Sync sends its gain.
  gain_ = -1;
  active_ = true;
  channel_ = system.AcquireChannel();
  Restart(system, atSeconds);
}

void AudioVoice::Restart(AudioSystem& system, double atSeconds) {
  // The mixer can only repeat a chunk from its start; from elsewhere the tail plays once and
  // Advance starts the whole loop at the wrap.
  chunkLoops_ = loop_ && atSeconds <= 0;
  system.PlayOnChannel(channel_, clip_, chunkPitch_, atSeconds, chunkLoops_);
  if (gain_ >= 0) system.SetChannelGain(channel_, gain_);
  if (mixerPaused_) system.PauseChannel(channel_, true);
}

bool AudioVoice::Advance(AudioSystem& system, double seconds, float pitch, bool loop) {
  if (!active_) return false;
  loop_ = loop;
  const double length = clip_.Length();
  position_ += seconds * pitch;
  if (position_ < length) return true;
  // The length test also keeps fmod from dividing by zero.
  if (!loop || length <= 0) {
    Stop(system);
    return false;
  }
  // With a length of 2 s, position 2.2 wraps to 0.2.
  position_ = std::fmod(position_, length);
  if (!chunkLoops_) Restart(system, 0);
  return true;
}

void AudioVoice::Sync(AudioSystem& system, float gain, float pitch, bool paused) {
  if (!active_) return;
  if (!SamePitch(pitch, chunkPitch_)) {
    chunkPitch_ = pitch;
    Restart(system, position_);
  }
  if (gain != gain_) {
    gain_ = gain;
    system.SetChannelGain(channel_, gain);
  }
  if (paused != mixerPaused_) {
    mixerPaused_ = paused;
    system.PauseChannel(channel_, paused);
  }
}

void AudioVoice::Seek(AudioSystem& system, double seconds) {
  if (!active_) return;
  position_ = seconds;
  Restart(system, seconds);
}

void AudioVoice::Stop(AudioSystem& system) {
  // The channel is released before clip_ is cleared, because the mixer reads the clip's samples.
  if (channel_ >= 0) system.ReleaseChannel(channel_);
  channel_ = -1;
  active_ = false;
  position_ = 0;
  clip_ = {};
}

}  // namespace engine
