#pragma once
// A component that plays clips: its own clip (looping or once, with volume, pitch and mute) and
// any number of overlapping one-shots. Game sounds (slide loops, music, effects) go through it;
// tweens fade it as a VolumeTarget. Playback follows real time, so a time scale of 0 does not
// stop it; the AudioSystem advances it each frame while it is enabled.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/TweenTargets.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/AudioVoice.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component, public VolumeTarget {
 public:
  AudioClip clip;  // content: the clip's name
  bool loop = false;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback rate, 0.05..3; speeds up and raises the sound together
  bool mute = false;
  bool playOnAwake = true;  // plays `clip` each time the source is enabled
  bool ignoreListenerPause = false;
  std::string outputGroup;  // an AudioMixerGroups name; "" is Master

  // Starts `clip` from the start (or from a position set while stopped); restarts if playing.
  void Play();
  // Stops the clip and every one-shot; the position returns to 0.
  void Stop();
  void Pause();
  void UnPause();
  // Plays `shot` once over whatever plays, at volume × volumeScale.
  void PlayOneShot(const AudioClip& shot, float volumeScale = 1);
  void PlayOneShot(const std::string& clipName, float volumeScale = 1);

  // The clip or a one-shot is sounding (not paused).
  bool IsPlaying() const;
  bool IsPaused() const { return paused_; }
  // Play position of the clip in clip seconds; setting it wraps modulo the clip length.
  double Time() const;
  void SetTime(double seconds);
  int64_t TimeSamples() const;
  int OneShotsPlaying() const { return static_cast<int>(shots_.size()); }
  // The clip name of the latest one-shot started, empty before the first (tests, tools).
  const std::string& LastOneShotName() const { return lastOneShot_; }
  // The gain the clip's channel was last given (volume × groups, 0 when muted or stopped).
  float OutputGain() const { return main_.Active() ? main_.Gain() : 0.f; }

  float GetVolume() const override { return volume; }
  void SetVolume(float v) override { volume = v; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Called by the AudioSystem once a frame with real seconds elapsed.
  void Tick(AudioSystem& system, double seconds);

 private:
  struct Shot {
    AudioVoice voice;
    float volumeScale = 1;
  };
  AudioSystem* FindSystem() const;
  float Gain(const AudioSystem& system) const;
  float EffectivePitch() const;
  void StartClip(bool warnWithoutClip);

  AudioVoice main_;
  std::vector<Shot> shots_;
  bool paused_ = false;
  double startAt_ = 0;  // where the next Play begins (set by SetTime while stopped)
  std::string lastOneShot_;
};

}  // namespace engine
