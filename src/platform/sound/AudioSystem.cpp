/*
 * Runs the mixer side of playback: it opens a device, keeps one slot per mixer channel, and turns
 * a clip, pitch and offset into a chunk the mixer can read. A slot's index is its channel number,
 * so slots_ and the mixer's channel count grow together. A caller acquires a channel, plays on it,
 * may then pause or scale it, and releases it at the end. In silent mode slots are still handed
 * out and counted, but no mixer call is made, since mixer_ may be null.
 */
#include "platform/sound/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/AudioSource.h"
#include "platform/sound/MixerLibrary.h"

namespace engine {

// The mixer reads `chunk` from its own thread while the channel plays, so a slot never moves
// (owned by unique_ptr) and its chunk is only rewritten after the channel is halted.
struct AudioSystem::Slot {
  bool used = false;
  Mix_Chunk chunk{};
};

namespace {
constexpr int kFirstChannels = 16;
constexpr int kChunkFrames = 1024;
}  // namespace

AudioSystem::AudioSystem()
    : AudioSystem(Engine::TryCurrent() && Engine::Current().Options().headless ? AudioOutput::Silent
                                                                               : AudioOutput::Device) {}

AudioSystem::AudioSystem(AudioOutput preferred) {
  if (preferred != AudioOutput::Silent && !Open(preferred)) {
    const std::string reason = SDL_GetError();
    if (preferred == AudioOutput::Device && Open(AudioOutput::Dummy)) {
      Log::Warning("Audio: no output device ({}); using the dummy driver", reason);
    } else {
      Log::Warning("Audio: cannot open the mixer ({}); running silent", reason);
      output_ = AudioOutput::Silent;
    }
  }
  // The mixer reports how many channels it allocated; silent mode has no mixer to ask and takes
  // the fixed count.
  slots_.resize(output_ == AudioOutput::Silent ? kFirstChannels : mixer_->AllocateChannels(kFirstChannels));
  for (auto& s : slots_) s = std::make_unique<Slot>();
}

bool AudioSystem::Open(AudioOutput mode) {
  std::string missing;
  mixer_ = MixerLibrary::Open(&missing);
  if (!mixer_) {
    SDL_SetError("%s", missing.c_str());
    return false;
  }
  // The override priority beats a driver chosen through the environment. The hint is reset below
  // so that later opens choose freely again.
  if (mode == AudioOutput::Dummy) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  // No format changes allowed: clips are rendered once for exactly this format.
  if (ok && mixer_->OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kChunkFrames, nullptr, 0) != 0) {
    // Balances the init above, so the next attempt can start the subsystem with another driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ok = false;
  }
  if (mode == AudioOutput::Dummy) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!ok) return false;
  mixer_->Init(MIX_INIT_OGG);
  const char* driver = SDL_GetCurrentAudioDriver();
  // SDL may pick the dummy driver even when a device was asked for, so the mode comes from the
  // driver in use.
  output_ = driver && std::strcmp(driver, "dummy") == 0 ? AudioOutput::Dummy : AudioOutput::Device;
  return true;
}

AudioSystem::~AudioSystem() {
  if (output_ == AudioOutput::Silent) return;
  // Playback ends and the device closes here, before the slots, whose chunks the mixer reads, are
  // destroyed as members.
  mixer_->HaltChannel(-1);
  mixer_->CloseAudio();
  mixer_->Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::BeginFrame() {
  const double seconds = Time::UnscaledDeltaTime();
  // A source may stop, and so unregister, while it is advanced: Unregister leaves a hole then;
  // sources registered meanwhile are advanced from the next frame.
  ticking_ = true;
  // Indexing up to a fixed count stays valid if a Tick registers a source and the vector
  // reallocates.
  const size_t count = sources_.size();
  for (size_t i = 0; i < count; ++i)
    if (AudioSource* s = sources_[i].Get()) s->Tick(*this, seconds);
  ticking_ = false;
  std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r.Get(); });
}

int AudioSystem::ChannelsInUse() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const auto& s) { return s->used; }));
}

void AudioSystem::Register(AudioSource* source) {
  Ref<AudioSource> ref(source);
  if (std::find(sources_.begin(), sources_.end(), ref) == sources_.end()) sources_.push_back(ref);
}

void AudioSystem::Unregister(AudioSource* source) {
  const Ref<AudioSource> ref(source);
  if (!ticking_) {
    std::erase(sources_, ref);
    return;
  }
  // Resetting in place keeps the size and indices BeginFrame is looping over; it erases the empty
  // refs afterwards.
  for (Ref<AudioSource>& r : sources_)
    if (r == ref) r.Reset();
}

int AudioSystem::AcquireChannel() {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (!slots_[i]->used) {
      slots_[i]->used = true;
      return static_cast<int>(i);
    }
  // All are taken, so the count doubles: with 16 slots it becomes 32 and channel 16 is returned.
  // Only the pointers move, so playing chunks keep their addresses.
  size_t first = slots_.size();
  size_t count = first * 2;
  if (output_ != AudioOutput::Silent)
    count = static_cast<size_t>(mixer_->AllocateChannels(static_cast<int>(count)));
  slots_.resize(count);
  for (size_t i = first; i < count; ++i) slots_[i] = std::make_unique<Slot>();
  slots_[first]->used = true;
  return static_cast<int>(first);
}

void AudioSystem::ReleaseChannel(int channel) {
  if (channel < 0 || channel >= ChannelCount()) return;
  // Halting comes first, so the mixer has let go of the chunk and its samples before the slot can
  // be reused.
  if (output_ != AudioOutput::Silent) mixer_->HaltChannel(channel);
  slots_[channel]->used = false;
}

void AudioSystem::PlayOnChannel(int channel, const AudioClip& clip, float pitch, double offsetSeconds,
                                bool loopForever) {
  if (output_ == AudioOutput::Silent || channel < 0 || channel >= ChannelCount()) return;
  mixer_->HaltChannel(channel);
  const std::vector<int16_t>& pcm = clip.DevicePcm(kRate, kChannels, pitch);
  if (pcm.empty()) return;
  const size_t frames = pcm.size() / kChannels;
  // Clip seconds map to device frames through the pitch: the resampled buffer is 1/pitch long.
  size_t offset = static_cast<size_t>(std::max(0.0, offsetSeconds) * kRate / pitch);
  // At pitch 2 an offset of 1 s is frame 22050. At or past the end nothing starts, and the channel
  // stays halted.
  if (offset >= frames) return;
  Mix_Chunk& chunk = slots_[channel]->chunk;
  chunk.allocated = 0;  // the clip owns the samples
  // The mixer reads these samples in place, so the clip must outlive the playback; AudioVoice
  // holds its copy until the channel is released.
  chunk.abuf = reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm.data() + offset * kChannels));
  // Length in bytes: 4410 remaining frames of two 16-bit samples make 17640.
  chunk.alen = static_cast<Uint32>((frames - offset) * kChannels * sizeof(int16_t));
  chunk.volume = MIX_MAX_VOLUME;
  if (mixer_->PlayChannelTimed(channel, &chunk, loopForever ? -1 : 0, -1) < 0)
    Log::Warning("Audio: cannot play '{}': {}", clip.Name(), SDL_GetError());
}

void AudioSystem::PauseChannel(int channel, bool paused) {
  if (output_ == AudioOutput::Silent || channel < 0 || channel >= ChannelCount()) return;
  if (paused)
    mixer_->Pause(channel);
  else
    mixer_->Resume(channel);
}

void AudioSystem::SetChannelGain(int channel, float gain) {
  if (output_ == AudioOutput::Silent || channel < 0 || channel >= ChannelCount()) return;
  // A gain of 0.5 becomes 64 on the mixer's scale of 128.
  mixer_->Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

}  // namespace engine
