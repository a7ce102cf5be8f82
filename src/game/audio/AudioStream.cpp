/*
 * Plays one sound at a time on an audio source, either a single clip directly or several through
 * AudioSequenceStream. Play sets busy, and the sound ends through the stop monitor, the finished
 * sequence or a call to Stop. The first two go through CompleteStream, which runs OnComplete and
 * then Stop; Stop runs OnStop. Monitor, fade and sequence are routines that hold the stream
 * weakly, and each must have its handle cleared before it calls back into code that could stop it.
 */
#include "audio/AudioStream.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "audio/AudioHandler.h"
#include "audio/AudioSequenceStream.h"
#include "audio/AudioStreamContainer.h"
#include "audio/CatchedException.h"
#include "audio/CoroutineHandler.h"
#include "audio/PlayingSound.h"
#include "audio/WaitForEndAudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Lumaroo::Audio {
namespace {

engine::Coroutine MonitorStop(std::weak_ptr<AudioStream> weak, engine::Ref<engine::AudioSource> source) {
  co_await engine::WaitFor(std::make_shared<WaitForEndAudioSource>(source));
  // A stream destroyed during the wait is simply not told.
  if (auto stream = weak.lock()) stream->MonitorEnded();
}

engine::Coroutine Fade(std::weak_ptr<AudioStream> weak, float rate, float target, bool unscaled,
                       std::function<void()> callback) {
  while (true) {
    auto stream = weak.lock();
    if (!stream) co_return;
    float v = stream->GetVolume();
    // An exact comparison works because the step below lands on the target itself once the rest is
    // no larger than one step. The callback therefore comes a frame after the target is reached.
    if (v == target) {
      // Forgetting the handle first lets the callback start another fade without stopping this
      // routine from inside.
      stream->FadeEnded();
      if (callback) callback();
      co_return;
    }
    float step = rate * (unscaled ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime());
    stream->SetVolume(std::abs(target - v) <= step ? target : v + (target > v ? step : -step));
    stream.reset();
    co_await engine::NextFrame{};
  }
}

void Invoke(engine::Delegate<>& event, const char* prefix) {
  // The handlers are taken out before they run, so each runs once, and a callback that starts a
  // new sound on this stream does not have its new handlers wiped.
  engine::Delegate<> taken = std::move(event);
  event.Clear();
  try {
    taken.Invoke();
  } catch (const std::exception& e) {
    // A throwing callback is logged here so that CompleteStream still gets to Stop.
    Utils::LogException(e, prefix);
  }
}

}  // namespace

AudioStream::AudioStream(AudioStreamContainer* c, engine::AudioSource* source, bool custom)
    : src(source), container(c), custom_source(custom) {}

std::shared_ptr<PlayingSound> AudioStream::Play(AudioHandler& handler, bool firstOnly, float fade_duration) {
  engine::AudioSource* source = src.Get();
  if (!source) {
    engine::Log::Error("AudioStream: Play is called on null AudioSource");
    return PlayingSound::None();
  }
  // Handlers left from an earlier sound are dropped without being run.
  OnComplete.Clear();
  OnStop.Clear();
  if (handler.complete_action) OnComplete.Add(handler.complete_action);
  if (handler.stop_action) OnStop.Add(handler.stop_action);
  source->ignoreListenerPause = handler.ignore_pause;
  source->outputGroup = handler.mixer_group;
  source->pitch = handler.pitch;
  source->mute = container->IsMuted() || mute_self;
  busy = true;
  paused = false;
  SetVolume(handler.volume);

  if (firstOnly) {
    source->loop = handler.loop;
    source->clip = handler.audio_clips.empty() ? engine::AudioClip{} : handler.audio_clips.front();
    double length = source->clip.Length();
    // A start beyond the end wraps round: 7 seconds into a 3 second clip starts at 1. An empty
    // clip starts at 0, which avoids fmod by zero.
    source->SetTime(handler.start_time > 0 && length > 0 ? std::fmod(double(handler.start_time), length) : 0);
    if (fade_duration > 0) {
      // Saved first because SetVolume(0) overwrites volume_self.
      float to = volume_self;
      SetVolume(0);
      source->Play();
      SmoothVolumeAction(fade_duration, to);
    } else {
      source->Play();
    }
    // A looping clip has no end to wait for. With managed_call_stop off, no monitor is started
    // here either, so OnComplete does not follow from the clip's end.
    if (!handler.loop && handler.managed_call_stop) StartSoundStopMonitor();
  } else {
    // Looping is the sequence's job; a looping source would never finish its first clip.
    source->loop = false;
    source->SetTime(0);
    // The sequence gets a weak pointer because the stream owns it; a strong one would keep both
    // alive.
    sequence_playing = std::make_shared<AudioSequenceStream>(weak_from_this(), handler.audio_clips,
                                                             handler.intervals.value_or(std::vector<float>{}),
                                                             handler.loop, handler.pitch);
    sequence_playing->Start();
  }
  return PlayingSound::For(shared_from_this());
}

void AudioStream::Stop() {
  // A second Stop does nothing, so OnStop runs once per sound.
  if (!busy) return;
  auto keep = shared_from_this();  // a custom stream may leave its group's list below
  CoroutineHandler::Stop(std::exchange(fade_, {}));
  if (auto seq = std::exchange(sequence_playing, nullptr)) seq->Stop();
  if (custom_source) container->UnbindStream(this);
  KillSoundStopMonitor();
  paused = false;
  busy = false;
  if (engine::AudioSource* source = src.Get()) {
    source->Stop();
    source->clip = {};
  }
  // Comes last, when the stream is idle and its source cleared, so the callback may start a new
  // sound on it.
  Invoke(OnStop, "Audio On Stop");
}

void AudioStream::CompleteStream() {
  // Runs while the stream is still busy. If the callback calls Stop itself, the Stop below finds
  // busy false and returns.
  if (busy) Invoke(OnComplete, "Audio On Complete");
  Stop();
}

void AudioStream::MonitorEnded() {
  // The monitor routine is the caller, so its handle is dropped before Stop would try to end it.
  stopMonitor_ = {};
  CompleteStream();
}

void AudioStream::FadeEnded() { fade_ = {}; }

void AudioStream::SequenceFinished() {
  // The sequence's own routine is ending: it must not be stopped from inside itself.
  sequence_playing = nullptr;
  CompleteStream();
}

bool AudioStream::IsPlaying() const {
  engine::AudioSource* source = src.Get();
  // A sequence counts as playing during its pauses too, when the source itself is silent.
  return busy && source && (source->IsPlaying() || sequence_playing);
}

engine::AudioClip AudioStream::GetClip() const {
  engine::AudioSource* source = src.Get();
  return source ? source->clip : engine::AudioClip{};
}

std::string AudioStream::GetClipName() const { return GetClip().Name(); }

std::string AudioStream::GetName() const {
  engine::AudioSource* source = src.Get();
  return source ? source->Name() : "source is missing";
}

void AudioStream::StartSoundStopMonitor() {
  // Leaves at most one monitor, so one from an earlier sound cannot complete the present one.
  KillSoundStopMonitor();
  stopMonitor_ = CoroutineHandler::Start(MonitorStop(weak_from_this(), src));
}

void AudioStream::KillSoundStopMonitor() { CoroutineHandler::Stop(std::exchange(stopMonitor_, {})); }

bool AudioStream::ignoreListenerPause() const {
  engine::AudioSource* source = src.Get();
  return source && source->ignoreListenerPause;
}

float AudioStream::timeLeft() const {
  engine::AudioSource* source = src.Get();
  // With 0 here, SmoothVolumeAction sets its target at once unless the stream loops.
  if (!busy || !source || !source->clip) return 0;
  float pitch = std::max(0.05f, std::abs(source->pitch));
  return float(source->clip.Length() / pitch - source->Time());
}

void AudioStream::SetVolume(float v) {
  // Keeps the value before the group's multiplier, because fades work out their rate from it.
  volume_self = v;
  if (engine::AudioSource* source = src.Get()) source->volume = v * container->VolumeMultiplierForStreams();
}

bool AudioStream::loop() const {
  // The source's own flag is off during a sequence, so the sequence's flag is the one that counts.
  if (sequence_playing) return sequence_playing->loop;
  engine::AudioSource* source = src.Get();
  return source && source->loop;
}

// For a single clip the monitor must follow the flag: without a loop something has to notice the
// end, and with one nothing should complete the stream. A sequence needs no monitor, as its
// routine reads the flag itself.
void AudioStream::SetLoop(bool b) {
  engine::AudioSource* source = src.Get();
  if (!busy) {
    if (source) source->loop = b;
    return;
  }
  if (sequence_playing) {
    sequence_playing->loop = b;
    return;
  }
  if (source) source->loop = b;
  if (b)
    KillSoundStopMonitor();
  else
    StartSoundStopMonitor();
}

void AudioStream::SmoothVolumeAction(float duration, float target, std::function<void()> callback) {
  // A new fade replaces the running one, whose callback then does not run.
  CoroutineHandler::Stop(std::exchange(fade_, {}));
  if (duration <= 0) {
    SetVolume(target);
    if (callback) callback();
    return;
  }
  // Keeps the fade within the sound: 5 seconds asked with 3 left becomes 3. Nothing left means the
  // target is set directly below.
  if (!loop()) duration = std::min(duration, timeLeft());
  target = std::clamp(target, 0.f, 1.f);
  if (duration <= 0) {
    SetVolume(target);
    if (callback) callback();
    return;
  }
  // Volume change per second: from 0.2 to 0.8 over 3 seconds is 0.2. If the volume is already at
  // the target the rate is 0 and Fade ends at its first check.
  float rate = std::abs(volume_self - target) / duration;
  // A sound that ignores the listener pause fades in unscaled time, matching the real-time pauses
  // of a sequence.
  fade_ = CoroutineHandler::Start(
      Fade(weak_from_this(), rate, target, ignoreListenerPause(), std::move(callback)));
}

}  // namespace Lumaroo::Audio
