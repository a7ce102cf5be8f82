/*
 * Drives one main voice and a list of one-shot voices from the component's public fields. Enabling
 * registers the source with the AudioSystem, whose Tick then advances the voices and passes on
 * gain, pitch and hold state, so field changes are heard without a restart. Disabling stops the
 * voices and unregisters. The paused flag is shared by the main clip and the one-shots.
 */
#include "platform/sound/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/sound/AudioSystem.h"

namespace engine {
namespace {
const bool kRegistered = ComponentType<AudioSource>("AudioSource")
                             .Field("clip", &AudioSource::clip)
                             .Field("loop", &AudioSource::loop)
                             .Field("volume", &AudioSource::volume)
                             .Field("pitch", &AudioSource::pitch)
                             .Field("mute", &AudioSource::mute)
                             .Field("playOnAwake", &AudioSource::playOnAwake)
                             .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
                             .Field("outputGroup", &AudioSource::outputGroup)
                             .Register();
}  // namespace

AudioSystem* AudioSource::FindSystem() const {
  Engine* e = Engine::TryCurrent();
  return e ? &e->System<AudioSystem>() : nullptr;
}

float AudioSource::EffectivePitch() const { return std::clamp(pitch, 0.05f, 3.f); }

// The clamp is needed here because SetVolume stores whatever a tween hands it.
float AudioSource::Gain(const AudioSystem& system) const {
  return mute ? 0.f : std::clamp(volume, 0.f, 1.f) * system.Groups().Gain(outputGroup);
}

void AudioSource::StartClip(bool warnWithoutClip) {
  AudioSystem* system = FindSystem();
  if (!system) return;
  if (!clip) {
    if (warnWithoutClip) Log::Warning("AudioSource on '{}': Play without a clip", Name());
    return;
  }
  paused_ = false;
  double at = startAt_;
  // A position set while stopped serves one start only; the Play after that begins at 0.
  startAt_ = 0;
  main_.Start(*system, clip, at, EffectivePitch(), loop);
  // Applies gain and pause state right away, so the voice does not run with others until the next
  // Tick.
  main_.Sync(*system, Gain(*system), EffectivePitch(), system->IsPaused() && !ignoreListenerPause);
}

void AudioSource::Play() { StartClip(true); }

void AudioSource::Stop() {
  // Position and pause flag are reset even when there is no audio system left to stop voices on.
  startAt_ = 0;
  paused_ = false;
  Engine* e = Engine::TryCurrent();
  AudioSystem* system = e ? e->FindSystem<AudioSystem>() : nullptr;
  if (!system) return;
  main_.Stop(*system);
  for (Shot& s : shots_) s.voice.Stop(*system);
  shots_.clear();
}

void AudioSource::Pause() {
  // With nothing playing the flag stays clear. PlayOneShot does not clear it, so a later one-shot
  // would otherwise start held.
  if (main_.Active() || !shots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const AudioClip& shot, float volumeScale) {
  AudioSystem* system = FindSystem();
  if (!system) return;
  if (!shot) {
    Log::Warning("AudioSource on '{}': PlayOneShot without a clip", Name());
    return;
  }
  lastOneShot_ = shot.Name();
  Shot& s = shots_.emplace_back();
  s.volumeScale = std::max(0.f, volumeScale);
  s.voice.Start(*system, shot, 0, EffectivePitch(), false);
  // volumeScale has no upper limit, so the product is capped: a gain of 0.5 with a scale of 3
  // plays at 1.
  s.voice.Sync(*system, std::min(1.f, Gain(*system) * s.volumeScale), EffectivePitch(),
               paused_ || (system->IsPaused() && !ignoreListenerPause));
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
  PlayOneShot(AudioClip::Load(clipName), volumeScale);
}

bool AudioSource::IsPlaying() const { return !paused_ && (main_.Active() || !shots_.empty()); }

double AudioSource::Time() const { return main_.Active() ? main_.Position() : startAt_; }

void AudioSource::SetTime(double seconds) {
  const AudioClip& c = main_.Active() ? main_.Clip() : clip;
  double length = c.Length();
  if (length <= 0) return;
  // fmod keeps the sign of its input: in a 4-second clip, 9 becomes 1, while -1 stays -1 and the
  // next line makes it 3.
  double t = std::fmod(seconds, length);
  if (t < 0) t += length;
  if (!main_.Active()) {
    startAt_ = t;
    return;
  }
  if (AudioSystem* system = FindSystem()) main_.Seek(*system, t);
}

int64_t AudioSource::TimeSamples() const {
  const AudioClip& c = main_.Active() ? main_.Clip() : clip;
  return std::llround(Time() * c.SampleRate());
}

void AudioSource::OnEnable() {
  if (AudioSystem* system = FindSystem()) system->Register(this);
  // Silent about a missing clip, since playOnAwake is on by default and a source may serve
  // one-shots alone.
  if (playOnAwake) StartClip(false);
}

void AudioSource::OnDisable() {
  Stop();
  Engine* e = Engine::TryCurrent();
  if (AudioSystem* system = e ? e->FindSystem<AudioSystem>() : nullptr) system->Unregister(this);
}

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Tick(AudioSystem& system, double seconds) {
  const bool held = paused_ || (system.IsPaused() && !ignoreListenerPause);
  const float p = EffectivePitch();
  const float gain = Gain(system);
  // While held, no voice moves on and no one-shot expires, but the Sync calls below still run so
  // that the hold and any volume change reach the voices.
  if (!held) {
    main_.Advance(system, seconds, p, loop);
    for (Shot& s : shots_) s.voice.Advance(system, seconds, p, false);
    // Finished one-shots go before the Sync pass, which then touches only live ones.
    std::erase_if(shots_, [](const Shot& s) { return !s.voice.Active(); });
  }
  main_.Sync(system, gain, p, held);
  for (Shot& s : shots_) s.voice.Sync(system, std::min(1.f, gain * s.volumeScale), p, held);
}

}  // namespace engine
