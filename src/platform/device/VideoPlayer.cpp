/*
 * Keeps a playback clock for a clip: Play and Pause switch it on and off, and Update adds frame
 * time until the clip length is reached. At that point it wraps or stops, then notifies the
 * listeners.
 */
#include "platform/device/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"

namespace engine {

static const bool kRegistered = ComponentType<VideoPlayer>("VideoPlayer")
                                    .Field("clip", &VideoPlayer::clip)
                                    .Field("clipLengthSeconds", &VideoPlayer::clipLengthSeconds)
                                    .Field("isLooping", &VideoPlayer::isLooping)
                                    .Field("playOnAwake", &VideoPlayer::playOnAwake)
                                    .Field("useRealTime", &VideoPlayer::useRealTime)
                                    .Register();

void VideoPlayer::Awake() {
  if (playOnAwake) Play();
}

void VideoPlayer::Play() { isPlaying_ = true; }
void VideoPlayer::Pause() { isPlaying_ = false; }

void VideoPlayer::Stop() {
  isPlaying_ = false;
  time_ = 0;
}

// Seeking raises no event. A seek to the very end is noticed by the next Update while playing. A
// negative clip length counts as 0.
void VideoPlayer::SetTime(double seconds) {
  time_ = std::clamp(seconds, 0.0, static_cast<double>(std::max(0.f, clipLengthSeconds)));
}

void VideoPlayer::Update() {
  if (!isPlaying_) return;
  time_ += useRealTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
  const double length = std::max(0.f, clipLengthSeconds);
  if (time_ < length) return;
  // A looping clip of length 0 stops like a plain one, since fmod by 0 gives no usable time.
  if (isLooping && length > 0) {
    // Keeps the overshoot: with length 2, a time of 2.5 becomes 0.5. A frame spanning several
    // lengths still notifies once.
    time_ = std::fmod(time_, length);
  } else {
    time_ = length;
    isPlaying_ = false;
  }
  // Last: a handler may Play() again or destroy this object.
  loopPointReached.Invoke(this);
}

}  // namespace engine
