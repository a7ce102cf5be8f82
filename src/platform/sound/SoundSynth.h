#pragma once
// Renders a sound recipe (JSON, content/sounds/<name>.json) into mono float samples at
// SoundSynth::kSampleRate. AudioClip::Load uses it; tools and tests may call it directly.
//
// Recipe keys (all optional unless noted):
//   "duration"  seconds of one pass; default: the longest layer (start + its length)
//   "tempo"     beats per minute for note sequences (default 120)
//   "repeat"    {"count": n, "gap": seconds}: the pass n times with silence between
//   "lowpass"   cut-off Hz applied to the whole mix
//   "normalize" {"mode": "rms" | "peak", "target": level}; default rms 0.18, measured by Loudness()
//               so clips sound even whatever their length and pauses. Peaks never pass 0.95.
//   "layers"    (required) list of layers:
//     "wave"      sine | square | triangle | saw | noise (required)
//     "freq"      Hz or a note name ("A4", "C#5", "Bb3"); or "sweep": {"from", "to", "curve":
//                 "linear" | "exp"} over the tone's length
//     "notes"     [[note or Hz or "-" (rest), beats], ...] played one after another
//     "tempo"     overrides the recipe tempo for this layer's notes
//     "start"     seconds into the pass; "duration" seconds (default: the pass, or the notes)
//     "envelope"  {"attack", "decay", "sustain" (level 0..1), "release"} per tone, seconds
//     "volume"    layer gain (default 1); "duty" for square (default 0.5); "lowpass" Hz;
//     "seed"      noise seed (rendering is deterministic)
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class SoundSynth {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr float kPeakCeiling = 0.95f;
  static constexpr size_t kMaxRecipeBytes = 64 * 1024;  // of a recipe file
  static constexpr float kDefaultRmsTarget = 0.18f;

  // Samples of the recipe; throws SoundRecipeError naming `source` and the key on bad input.
  static std::vector<float> Render(const nlohmann::json& recipe, const std::string& source);
  // RMS of the clip's sounding part: 50 ms blocks, leaving out blocks 20 dB below the loudest.
  static double Loudness(const std::vector<float>& samples);
  // The checks of Render without the samples: throws what Render would on bad keys and values
  // (a recipe that renders silence is found only by rendering it).
  static void Check(const nlohmann::json& recipe, const std::string& source);
  // Reads and renders a recipe file (at most 64 KiB of JSON).
  static std::vector<float> RenderFile(const std::string& path, const std::string& source);
  // Hz of a note name such as "A4" (440), "C#5" or "Bb3"; throws std::invalid_argument.
  static double NoteFrequency(const std::string& note);
  // Envelope gain (0..1) at `t` seconds into a tone of `length` seconds.
  static double Envelope(double t, double length, double attack, double decay, double sustain,
                         double release);
};

}  // namespace engine
