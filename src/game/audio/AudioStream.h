#pragma once
// One engine audio source of a group as the library uses it: idle, or busy with one clip or a
// sequence, with its own volume and mute under the group's, completion and stop events, the
// monitor that notices the end of a clip, and fades. Streams are reused, never destroyed.
#include <memory>
#include <string>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Ref.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/AudioSource.h"

namespace Lumaroo::Audio {

class AudioHandler;
class AudioSequenceStream;
class AudioStreamContainer;
class PlayingSound;

class AudioStream : public std::enable_shared_from_this<AudioStream> {
 public:
  AudioStream(AudioStreamContainer* container, engine::AudioSource* source, bool custom);

  engine::Ref<engine::AudioSource> src;
  AudioStreamContainer* container;
  bool paused = false;
  bool busy = false;
  bool mute_self = false;
  float volume_self = 1;
  bool custom_source = false;
  engine::Delegate<> OnComplete;
  engine::Delegate<> OnStop;
  std::shared_ptr<AudioSequenceStream> sequence_playing;

  // Plays the request on this stream; a single clip unless `firstOnly` is false and the request
  // holds a sequence.
  std::shared_ptr<PlayingSound> Play(AudioHandler& handler, bool firstOnly, float fade_duration = 0);
  void Stop();
  // Runs and clears the completion event, then stops.
  void CompleteStream();
  bool IsPlaying() const;
  bool IsSequence() const { return sequence_playing != nullptr; }
  engine::AudioClip GetClip() const;
  std::string GetClipName() const;
  std::string GetName() const;  // the source object's name, "source is missing" when gone
  engine::AudioSource* GetSource() const { return src.Get(); }
  void StartSoundStopMonitor();
  void KillSoundStopMonitor();

  bool ignoreListenerPause() const;
  // Seconds left of a busy single clip at its pitch, else 0.
  float timeLeft() const;
  float GetVolume() const { return volume_self; }
  // Stores `v` as the stream's own volume; the source gets it times the group's volume.
  void SetVolume(float v);
  bool loop() const;
  void SetLoop(bool b);
  // Moves the volume to `target` (0..1) over `duration` seconds; a sound that does not loop fades
  // over at most the time it has left.
  void SmoothVolumeAction(float duration, float target, std::function<void()> callback = {});
  // The running sequence finished its last clip: completes the stream without stopping itself.
  void SequenceFinished();
  // The stop monitor saw the end of the clip; the fade reached its target. Both routines are
  // ending by themselves, so they are forgotten rather than stopped.
  void MonitorEnded();
  void FadeEnded();

 private:
  engine::CoroutineHandle stopMonitor_;
  engine::CoroutineHandle fade_;
};

}  // namespace Lumaroo::Audio
