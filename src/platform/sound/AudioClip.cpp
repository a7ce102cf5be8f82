/*
 * Loads sounds by name, holds them as float samples and turns them into PCM for the device. Load
 * looks in a cache and otherwise reads a recipe, a WAV or an OGG; file audio is converted at once,
 * while a recipe is only checked. Its samples appear at the first call that needs them, or on the
 * background thread, and Data::Render makes sure that happens once. Copies of a handle share one
 * Data, so rendered samples and device buffers are shared as well.
 */
#include "platform/sound/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>

#include "platform/engine/ContentFolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"
#include "platform/sound/MixerLibrary.h"
#include "platform/sound/SoundRecipeError.h"
#include "platform/sound/SoundSynth.h"

namespace engine {

// The mutable members are filled in late through const handles: the samples by Render, the device
// buffers by DevicePcm.
struct AudioClip::Data {
  std::string name;
  // A recipe clip is checked when loaded and rendered when first heard or measured (or by
  // RenderPending), so loading the catalogue costs no synthesis.
  mutable std::vector<float> samples;
  int channels = 1;
  int sampleRate = SoundSynth::kSampleRate;
  nlohmann::json recipe;
  std::string source;
  mutable std::once_flag rendered;
  mutable std::atomic<bool> done{false};
  // (device rate, device channels, pitch in hundredths) -> PCM; map nodes never move.
  mutable std::map<std::tuple<int, int, int>, std::vector<int16_t>> devicePcm;

  // call_once lets the game thread and the background worker ask for the same clip: one renders,
  // the other waits until the samples are complete. A clip built from samples has a null recipe
  // and returns at once.
  void Render() const {
    std::call_once(rendered, [this] {
      if (recipe.is_null()) return;
      try {
        samples = SoundSynth::Render(recipe, source);
      } catch (const SoundRecipeError& e) {
        Log::Error("Sound recipe {}", e.what());
      }
      // Set after a failed recipe too, so the clip counts as rendered, stays without samples and
      // logs its error only once.
      done = true;
    });
  }
};

namespace {

std::map<std::string, AudioClip>& Cache() {
  static std::map<std::string, AudioClip> cache;
  return cache;
}

std::string SoundsFolder() {
  Engine* e = Engine::TryCurrent();
  std::string root = e ? e->ContentRoot() : ContentFolder::Default();
  return root + "/sounds/";
}

// Converts SDL audio to float at the clip rate, keeping mono or stereo.
bool ConvertToFloat(const SDL_AudioSpec& spec, const Uint8* buf, Uint32 len, std::vector<float>& out,
                    int& channels) {
  // Anything with more than two channels is mixed down to stereo.
  channels = spec.channels >= 2 ? 2 : 1;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, channels,
                        SoundSynth::kSampleRate) < 0)
    return false;
  cvt.len = static_cast<int>(len);
  // SDL converts in place and the data may grow on the way, so the buffer must hold the input
  // length times len_mult, not just the input.
  std::vector<Uint8> work(static_cast<size_t>(len) * std::max(1, cvt.len_mult));
  std::copy(buf, buf + len, work.begin());
  cvt.buf = work.data();
  if (SDL_ConvertAudio(&cvt) < 0) return false;
  // len_cvt is the length in bytes after conversion, which can be shorter than the work buffer.
  out.resize(static_cast<size_t>(cvt.len_cvt) / sizeof(float));
  std::memcpy(out.data(), work.data(), out.size() * sizeof(float));
  return true;
}

AudioClip LoadWav(const std::string& name, const std::string& path) {
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) {
    Log::Error("Sound {}: cannot read WAV: {}", path, SDL_GetError());
    return {};
  }
  std::vector<float> samples;
  int channels = 1;
  bool ok = ConvertToFloat(spec, buf, len, samples, channels);
  // Freed before the result is looked at, so the failure path below releases SDL's buffer as well.
  SDL_FreeWAV(buf);
  if (!ok || samples.empty()) {
    Log::Error("Sound {}: cannot convert WAV: {}", path, ok ? "no samples" : SDL_GetError());
    return {};
  }
  return AudioClip::FromSamples(name, std::move(samples), channels);
}

AudioClip LoadOgg(const std::string& name, const std::string& path) {
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // The mixer decodes into the open device's format; in silent mode there is no decoder.
  const MixerLibrary* mixer = MixerLibrary::IfOpen();
  if (!mixer || !mixer->QuerySpec(&freq, &format, &channels)) {
    Log::Error("Sound {}: OGG clips need an open audio device", path);
    return {};
  }
  // The final 1 makes the mixer close the file stream itself, also when decoding fails.
  Mix_Chunk* chunk = mixer->LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
  if (!chunk) {
    Log::Error("Sound {}: cannot read OGG: {}", path, SDL_GetError());
    return {};
  }
  // The chunk is already in the device's format, so the spec is put together from what QuerySpec
  // reported, not from the file.
  SDL_AudioSpec spec{};
  spec.freq = freq;
  spec.format = format;
  spec.channels = static_cast<Uint8>(channels);
  std::vector<float> samples;
  int outChannels = 1;
  bool ok = ConvertToFloat(spec, chunk->abuf, chunk->alen, samples, outChannels);
  mixer->FreeChunk(chunk);
  if (!ok || samples.empty()) {
    Log::Error("Sound {}: cannot convert OGG", path);
    return {};
  }
  return AudioClip::FromSamples(name, std::move(samples), outChannels);
}

AudioClip LoadUncached(const std::string& name, const std::string& base) {
  namespace fs = std::filesystem;
  // The order decides when several files share a name: a recipe wins over a WAV, and a WAV over an
  // OGG. A broken recipe gives an empty clip and does not fall through to the audio files.
  if (fs::exists(base + ".json")) {
    const std::string source = "sounds/" + name + ".json";
    const JsonResult recipe = JsonReader::ReadFile(base + ".json", SoundSynth::kMaxRecipeBytes);
    if (!recipe) {
      Log::Error("Sound recipe {}: {}", source, recipe.error.Text());
      return {};
    }
    try {
      SoundSynth::Check(*recipe, source);
    } catch (const SoundRecipeError& e) {
      Log::Error("Sound recipe {}", e.what());
      return {};
    }
    return AudioClip::FromRecipe(name, *recipe, source);
  }
  if (fs::exists(base + ".wav")) return LoadWav(name, base + ".wav");
  if (fs::exists(base + ".ogg")) return LoadOgg(name, base + ".ogg");
  Log::Error("Sound '{}': no {}.json, .wav or .ogg", name, base);
  return {};
}

}  // namespace

AudioClip AudioClip::Load(const std::string& name) {
  std::string base = SoundsFolder() + name;
  auto& cache = Cache();
  // The key is the path without its extension, content root included, so two roots never share an
  // entry. A name that failed stays an empty clip until ClearCache, even if its file turns up
  // meanwhile.
  if (auto it = cache.find(base); it != cache.end()) return it->second;
  AudioClip clip = LoadUncached(name, base);
  cache[base] = clip;
  return clip;
}

AudioClip AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels, int sampleRate) {
  AudioClip clip;
  clip.data_ = std::make_shared<Data>();
  clip.data_->name = std::move(name);
  clip.data_->channels = std::clamp(channels, 1, 2);
  clip.data_->sampleRate = std::max(1, sampleRate);
  // Drops a trailing partial frame: 5 samples in stereo become 4, which makes 2 whole frames.
  samples.resize(samples.size() - samples.size() % clip.data_->channels);
  clip.data_->samples = std::move(samples);
  return clip;
}

AudioClip AudioClip::FromRecipe(std::string name, nlohmann::json recipe, std::string source) {
  AudioClip clip;
  clip.data_ = std::make_shared<Data>();
  clip.data_->name = std::move(name);
  clip.data_->recipe = std::move(recipe);
  clip.data_->source = std::move(source);
  return clip;
}

// Handles still held elsewhere keep their data; the next Load of the same name reads the file
// again and gives a clip that compares unequal to them.
void AudioClip::ClearCache() { Cache().clear(); }

namespace {
// Renders its clips one after another; stops between clips when asked, and is joined at exit.
std::jthread& Renderer() {
  static std::jthread worker;
  return worker;
}
}  // namespace

void AudioClip::RenderLoadedInBackground() {
  // Shared pointers, so the worker can finish these clips even if the cache is cleared while it
  // runs.
  std::vector<std::shared_ptr<const Data>> pending;
  for (const auto& [base, clip] : Cache())
    if (!clip.IsRendered()) pending.push_back(clip.data_);
  if (pending.empty()) return;
  std::jthread& worker = Renderer();
  if (worker.joinable()) {
    // The stop request is seen only between clips, so this join can last as long as the clip being
    // rendered. Clips the old worker did not reach are in the new list, and any it finished
    // meanwhile cost nothing thanks to call_once.
    worker.request_stop();
    worker.join();
  }
  // A clip the game needs first is rendered by whoever asks for it first; the other waits.
  worker = std::jthread([pending = std::move(pending)](std::stop_token stop) {
    for (const auto& data : pending) {
      if (stop.stop_requested()) return;
      data->Render();
    }
  });
}

// True also for an empty handle and for clips made from samples, which have nothing to render.
bool AudioClip::IsRendered() const { return !data_ || data_->recipe.is_null() || data_->done; }

const std::string& AudioClip::Name() const {
  static const std::string kNone;
  return data_ ? data_->name : kNone;
}

// Measuring a recipe clip renders it on the calling thread, or waits for the worker that is
// already at it. Length goes through here too.
size_t AudioClip::Frames() const {
  if (!data_) return 0;
  data_->Render();
  return data_->samples.size() / data_->channels;
}
double AudioClip::Length() const { return data_ ? double(Frames()) / data_->sampleRate : 0; }
int AudioClip::Channels() const { return data_ ? data_->channels : 0; }
int AudioClip::SampleRate() const { return data_ ? data_->sampleRate : 0; }

const std::vector<float>& AudioClip::Samples() const {
  static const std::vector<float> kNone;
  if (!data_) return kNone;
  data_->Render();
  return data_->samples;
}

// Resamples by linear interpolation and keeps each result under device rate, channels and pitch.
// The returned reference stays good as later pitches are added, because map nodes do not move. The
// map has no lock of its own, so calls on one clip must not overlap.
const std::vector<int16_t>& AudioClip::DevicePcm(int deviceRate, int deviceChannels, float pitch) const {
  static const std::vector<int16_t> kNone;
  if (!data_) return kNone;
  data_->Render();
  if (data_->samples.empty()) return kNone;
  // Rounding bounds the number of buffers: pitches 1.231 and 1.234 both become 123 and share one.
  // The range 5 to 300 matches the 0.05 to 3 an AudioSource allows.
  int hundredths = std::clamp(static_cast<int>(std::lround(pitch * 100)), 5, 300);
  auto key = std::make_tuple(deviceRate, deviceChannels, hundredths);
  auto& cache = data_->devicePcm;
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  const auto& in = data_->samples;
  const int inCh = data_->channels;
  const size_t inFrames = Frames();
  // Input frames per output frame: pitch raises speed and frequency together.
  const double step = hundredths / 100.0 * data_->sampleRate / deviceRate;
  // A one-second clip at 44100 Hz, played at pitch 2 on a 48000 Hz device, has a step of 1.8375
  // and gives 24000 frames, half a second. At least one frame is made, however short the clip.
  const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(inFrames / step));
  std::vector<int16_t> out(outFrames * deviceChannels);
  for (size_t f = 0; f < outFrames; ++f) {
    double pos = f * step;
    size_t i0 = std::min(static_cast<size_t>(pos), inFrames - 1);
    // On the last input frame both indices are the same, so the blend repeats that frame and does
    // not read past the end.
    size_t i1 = std::min(i0 + 1, inFrames - 1);
    double frac = pos - double(i0);
    for (int c = 0; c < deviceChannels; ++c) {
      // A mono clip has only source channel 0, which then feeds every device channel.
      int src = std::min(c, inCh - 1);
      double v = in[i0 * inCh + src] * (1 - frac) + in[i1 * inCh + src] * frac;
      out[f * deviceChannels + c] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
    }
  }
  return cache.emplace(key, std::move(out)).first->second;
}

void to_json(nlohmann::json& j, const AudioClip& clip) {
  j = clip.IsValid() ? nlohmann::json(clip.Name()) : nlohmann::json(nullptr);
}

void from_json(const nlohmann::json& j, AudioClip& clip) {
  if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
    clip = {};
    return;
  }
  // A value that is neither null nor a string makes get throw.
  clip = AudioClip::Load(j.get<std::string>());
}

}  // namespace engine
