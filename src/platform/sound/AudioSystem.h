#pragma once
// The audio output: opens the mixer device, hands out mixer channels to sources, owns the mixer
// groups and the listener pause, and advances every enabled AudioSource once a frame by real
// (unscaled) time. Sources reach it with Engine::Current().System<AudioSystem>().
// Without a device it falls back to SDL's dummy driver, and if even that fails to a silent mode
// with the same behaviour: play positions still advance, nothing is heard.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/engine/Ref.h"
#include "platform/sound/AudioMixerGroups.h"

namespace engine {

struct MixerLibrary;

class AudioClip;
class AudioSource;

enum class AudioOutput { Device, Dummy, Silent };

class AudioSystem : public FrameSystem {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  // The real device, except in headless engines, which run silent (a test that wants the mixer
  // asks for the dummy driver).
  AudioSystem();
  // Tries `preferred` first, then the dummy driver, then silent mode.
  explicit AudioSystem(AudioOutput preferred);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Before tweens and routines touch volumes in this frame.
  int Order() const override { return 40; }
  void BeginFrame() override;

  AudioOutput Output() const { return output_; }
  AudioMixerGroups& Groups() { return groups_; }
  const AudioMixerGroups& Groups() const { return groups_; }

  // Pauses every source except those with ignoreListenerPause; they keep their positions.
  void SetPaused(bool paused) { listenerPaused_ = paused; }
  bool IsPaused() const { return listenerPaused_; }

  // Mixer channels taken by playing sounds now, and allocated in all.
  int ChannelsInUse() const;
  int ChannelCount() const { return static_cast<int>(slots_.size()); }

  // --- used by AudioSource and AudioVoice ---
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);
  // A free channel, allocating more when all are taken.
  int AcquireChannel();
  void ReleaseChannel(int channel);
  // Plays `clip` on `channel` from `offsetSeconds` (clip time) at `pitch`; `loopForever` repeats
  // the whole clip in the mixer.
  void PlayOnChannel(int channel, const AudioClip& clip, float pitch, double offsetSeconds, bool loopForever);
  void PauseChannel(int channel, bool paused);
  void SetChannelGain(int channel, float gain);  // 0..1

 private:
  bool Open(AudioOutput mode);
  struct Slot;
  AudioOutput output_ = AudioOutput::Silent;
  const MixerLibrary* mixer_ = nullptr;  // set while a device is open
  AudioMixerGroups groups_;
  bool listenerPaused_ = false;
  std::vector<std::unique_ptr<Slot>> slots_;
  std::vector<Ref<AudioSource>> sources_;
  bool ticking_ = false;
};

}  // namespace engine
