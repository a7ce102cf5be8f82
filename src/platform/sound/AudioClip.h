#pragma once
// A sound: PCM samples shared by every copy of the handle, with a name and a length. Sources play
// clips; game code gets them with AudioClip::Load("coin"), which reads content/sounds/<name>.json
// (a recipe for SoundSynth) or <name>.wav / <name>.ogg once and caches the result. A recipe is
// checked when loaded and rendered when the clip is first played or measured, or ahead of that
// by RenderLoadedInBackground.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class AudioClip {
 public:
  AudioClip() = default;  // no clip

  // The clip of that name under the content root's sounds folder, or an empty clip with the
  // error logged (named file and key). Results, failures included, are cached per content root.
  static AudioClip Load(const std::string& name);
  // A clip over samples in -1..1, interleaved when `channels` is 2.
  static AudioClip FromSamples(std::string name, std::vector<float> samples, int channels = 1,
                               int sampleRate = 44100);
  // A clip rendered from a checked recipe when first needed; `source` names it in errors.
  static AudioClip FromRecipe(std::string name, nlohmann::json recipe, std::string source);
  static void ClearCache();
  // Renders the loaded recipe clips not rendered yet on a worker thread, so the first play of
  // each finds its samples ready (a play that comes first renders that clip itself).
  static void RenderLoadedInBackground();
  // False for a recipe clip whose samples are not made yet.
  bool IsRendered() const;

  bool IsValid() const { return data_ != nullptr; }
  explicit operator bool() const { return IsValid(); }
  const std::string& Name() const;
  double Length() const;  // seconds
  size_t Frames() const;
  int Channels() const;
  int SampleRate() const;
  const std::vector<float>& Samples() const;

  // Signed 16-bit interleaved PCM for the device, resampled for `pitch` (cached per hundredth of
  // pitch). The buffer lives as long as the clip; the mixer plays straight from it.
  const std::vector<int16_t>& DevicePcm(int deviceRate, int deviceChannels, float pitch) const;

  bool operator==(const AudioClip& other) const { return data_ == other.data_; }

 private:
  struct Data;
  std::shared_ptr<Data> data_;
};

// Content names a clip by its name; null or "" is no clip.
void to_json(nlohmann::json& j, const AudioClip& clip);
void from_json(const nlohmann::json& j, AudioClip& clip);

}  // namespace engine
