/*
 * Turns a JSON recipe into float samples. RenderRecipe walks the layers; each is parsed into
 * tones, rendered through oscillator and envelope, and mixed into one pass, which is then
 * repeated, filtered and scaled to a target level. Check takes the same path with rendering off,
 * so it applies the same key and range checks without producing the sound. Every recipe error goes
 * through Reader, which adds the source and key path and throws SoundRecipeError.
 */
#include "platform/sound/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <sstream>
#include <stdexcept>

#include "platform/engine/JsonReader.h"
#include "platform/sound/SoundRecipeError.h"

namespace engine {
namespace {

using nlohmann::json;

// These limits bound the memory and time one recipe can take.
constexpr double kMaxSeconds = 120;
constexpr size_t kMaxLayers = 16;
constexpr size_t kMaxNotes = 1024;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One stretch of a layer at a steady or gliding pitch. A rest keeps its time but writes no
// samples, and noise without a frequency leaves both Hz fields at 0.
struct Tone {
  double startSeconds = 0;  // within the layer
  double lengthSeconds = 0;
  double fromHz = 0;
  double toHz = 0;
  bool exponential = false;
  bool rest = false;
};

// Times are in seconds and sustain is a level from 0 to 1. These defaults apply key by key, so a
// recipe may give just some of them; the short attack and release soften the edges of a tone.
struct EnvelopeDef {
  double attack = 0.005;
  double decay = 0;
  double sustain = 1;
  double release = 0.01;
};

// Reads keys of one recipe object, naming the file and the key path in every error.
class Reader {
 public:
  explicit Reader(std::string source) : source_(std::move(source)) {}

  // Being noreturn lets callers such as ParseWave end on a Fail without a return value.
  [[noreturn]] void Fail(const std::string& key, const std::string& message) const {
    throw SoundRecipeError(source_ + ": " + key + ": " + message);
  }

  // Rejects unknown keys, so a misspelt one is an error instead of a silently used default. It
  // also establishes that the value is an object before its keys are read.
  void OnlyKeys(const json& obj, const std::string& path, std::initializer_list<const char*> keys) const {
    if (!obj.is_object()) Fail(path.empty() ? "(root)" : path, "expected an object");
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      const std::string& key = it.key();  // clang 14 lambdas cannot capture structured bindings
      bool known = std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
      if (!known) Fail(Join(path, key), "unknown key");
    }
  }

  double Number(const json& obj, const std::string& path, const char* key, double fallback, double lo,
                double hi) const {
    auto it = obj.find(key);
    // The fallback is returned without the range check, so a caller can pass a value outside the
    // range to mean "not given", as RenderRecipe does with -1 for duration.
    if (it == obj.end()) return fallback;
    if (!it->is_number()) Fail(Join(path, key), "expected a number, got " + it->dump());
    double v = it->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi)
      Fail(Join(path, key), "must be between " + Fmt(lo) + " and " + Fmt(hi) + ", got " + it->dump());
    return v;
  }

  // Hz from a number or a note name.
  double Frequency(const json& v, const std::string& key) const {
    double hz = 0;
    if (v.is_number()) {
      hz = v.get<double>();
    } else if (v.is_string()) {
      try {
        hz = SoundSynth::NoteFrequency(v.get<std::string>());
      } catch (const std::invalid_argument& e) {
        // NoteFrequency knows nothing of the recipe, so its error is rethrown here with the file
        // and key added.
        Fail(key, e.what());
      }
    } else {
      Fail(key, "expected Hz or a note name, got " + v.dump());
    }
    // The check covers note names as well as plain numbers. The lower bound also keeps the ratio
    // in an exponential sweep from dividing by zero.
    if (!std::isfinite(hz) || hz < 1 || hz > 20000)
      Fail(key, "frequency must be 1..20000 Hz, got " + v.dump());
    return hz;
  }

  static std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
  }
  // A stream prints 120 as "120", where std::to_string would give "120.000000".
  static std::string Fmt(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }

 private:
  std::string source_;
};

// Returns the layer's waveform, which has no default: a missing or unknown name is an error that
// lists the choices.
Wave ParseWave(const Reader& r, const json& layer, const std::string& path) {
  auto it = layer.find("wave");
  if (it == layer.end()) r.Fail(path + ".wave", "missing (sine, square, triangle, saw or noise)");
  if (!it->is_string()) r.Fail(path + ".wave", "expected a text, got " + it->dump());
  const std::string w = it->get<std::string>();
  if (w == "sine") return Wave::Sine;
  if (w == "square") return Wave::Square;
  if (w == "triangle") return Wave::Triangle;
  if (w == "saw") return Wave::Saw;
  if (w == "noise") return Wave::Noise;
  r.Fail(path + ".wave", "unknown waveform '" + w + "' (use sine, square, triangle, saw or noise)");
}

EnvelopeDef ParseEnvelope(const Reader& r, const json& layer, const std::string& path) {
  EnvelopeDef env;
  auto it = layer.find("envelope");
  if (it == layer.end()) return env;
  const std::string p = path + ".envelope";
  r.OnlyKeys(*it, p, {"attack", "decay", "sustain", "release"});
  env.attack = r.Number(*it, p, "attack", env.attack, 0, kMaxSeconds);
  env.decay = r.Number(*it, p, "decay", env.decay, 0, kMaxSeconds);
  env.sustain = r.Number(*it, p, "sustain", env.sustain, 0, 1);
  env.release = r.Number(*it, p, "release", env.release, 0, kMaxSeconds);
  return env;
}

// The tones of a layer and its length in seconds (negative: not fixed by the layer itself).
std::vector<Tone> ParseTones(const Reader& r, const json& layer, const std::string& path, double recipeTempo,
                             double& layerSeconds) {
  std::vector<Tone> tones;
  auto notes = layer.find("notes");
  if (notes != layer.end()) {
    if (layer.contains("freq") || layer.contains("sweep"))
      r.Fail(path + ".notes", "a layer has either notes or freq/sweep, not both");
    if (!notes->is_array() || notes->empty()) r.Fail(path + ".notes", "expected a list of [note, beats]");
    if (notes->size() > kMaxNotes) r.Fail(path + ".notes", "more than 1024 notes");
    double tempo = r.Number(layer, path, "tempo", recipeTempo, 1, 1000);
    // At tempo 120 a beat lasts 0.5 s, so a note of 2 beats lasts 1 s.
    double beatSeconds = 60.0 / tempo;
    double at = 0;
    for (size_t i = 0; i < notes->size(); ++i) {
      const json& n = (*notes)[i];
      const std::string key = path + ".notes[" + std::to_string(i) + "]";
      if (!n.is_array() || n.size() != 2 || !n[1].is_number())
        r.Fail(key, "expected [note or Hz or \"-\", beats], got " + n.dump());
      double beats = n[1].get<double>();
      if (!std::isfinite(beats) || beats <= 0 || beats > 64)
        r.Fail(key, "beats must be above 0 and at most 64");
      Tone t{.startSeconds = at, .lengthSeconds = beats * beatSeconds};
      // Rests are recognized before Frequency is called, since it would reject both "-" and 0.
      if ((n[0].is_string() && (n[0] == "-" || n[0] == "rest")) ||
          (n[0].is_number() && n[0].get<double>() == 0)) {
        t.rest = true;
      } else {
        t.fromHz = t.toHz = r.Frequency(n[0], key);
      }
      tones.push_back(t);
      // Each tone starts where the one before it ends, rests included, so the final value is the
      // length of the layer.
      at += t.lengthSeconds;
    }
    layerSeconds = at;
    return tones;
  }
  Tone t;
  auto sweep = layer.find("sweep");
  auto freq = layer.find("freq");
  if (sweep != layer.end() && freq != layer.end())
    r.Fail(path + ".sweep", "a layer has either freq or sweep, not both");
  if (sweep != layer.end()) {
    const std::string p = path + ".sweep";
    r.OnlyKeys(*sweep, p, {"from", "to", "curve"});
    if (!sweep->contains("from") || !sweep->contains("to")) r.Fail(p, "needs from and to");
    t.fromHz = r.Frequency((*sweep)["from"], p + ".from");
    t.toHz = r.Frequency((*sweep)["to"], p + ".to");
    if (auto c = sweep->find("curve"); c != sweep->end()) {
      if (*c == "exp")
        t.exponential = true;
      else if (*c != "linear")
        r.Fail(p + ".curve", "expected \"linear\" or \"exp\", got " + c->dump());
    }
  } else if (freq != layer.end()) {
    t.fromHz = t.toHz = r.Frequency(*freq, path + ".freq");
  } else if (ParseWave(r, layer, path) != Wave::Noise) {
    r.Fail(path + ".freq", "missing (a tone needs freq, sweep or notes)");
  }
  // A freq, sweep or noise layer is a single tone whose length is still unset; RenderLayer fills
  // it in from the duration.
  tones.push_back(t);
  layerSeconds = layer.contains("duration") ? 0 : -1;
  return tones;
}

// Gives one sample from -1 to 1 for a phase in [0, 1). Only noise changes the `noise` state, which
// the caller keeps between samples, so the same seed repeats the same sound.
double Oscillator(Wave wave, double phase, double duty, uint32_t& noise) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(2 * std::numbers::pi * phase);
    case Wave::Square:
      // With duty 0.25 the wave is high for the first quarter of each cycle and low for the rest.
      return phase < duty ? 1.0 : -1.0;
    case Wave::Triangle:
      // Phase 0 gives -1, 0.25 gives 0, and 0.5 gives the peak of 1.
      return 1.0 - 4.0 * std::abs(phase - 0.5);
    case Wave::Saw:
      return 2.0 * phase - 1.0;
    case Wave::Noise:
      noise = noise * 1664525u + 1013904223u;
      // The upper 24 bits are scaled from 0..16777215 to the range from -1 to just under 1.
      return (noise >> 8) * (2.0 / 16777216.0) - 1.0;
  }
  return 0;
}

// Two one-pole stages (12 dB per octave): soft enough for chiptune, cheap enough for any clip.
void LowPass(std::vector<float>& samples, double cutoffHz) {
  // The share of the remaining distance each stage covers per sample; a higher cutoff brings it
  // nearer to 1. With a share of 0.5 and a steady input of 1, y1 goes 0.5, 0.75 and y2 goes 0.25,
  // 0.5.
  double a = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / SoundSynth::kSampleRate);
  double y1 = 0, y2 = 0;
  for (float& s : samples) {
    y1 += a * (s - y1);
    y2 += a * (y1 - y2);
    s = static_cast<float>(y2);
  }
}

// Rounds to the nearest sample. Start and length are rounded separately, so their sum can differ
// by a sample from the rounded total, and callers must clamp.
size_t Frames(double seconds) { return static_cast<size_t>(std::llround(seconds * SoundSynth::kSampleRate)); }

// The layer's samples, or with `render` false only its checks and its length (`frames`).
std::vector<float> RenderLayer(const Reader& r, const json& layer, const std::string& path,
                               double recipeTempo, double passSeconds, double& startSeconds, bool render,
                               size_t& frames) {
  r.OnlyKeys(layer, path,
             {"wave", "freq", "sweep", "notes", "tempo", "start", "duration", "envelope", "volume", "duty",
              "lowpass", "seed"});
  Wave wave = ParseWave(r, layer, path);
  EnvelopeDef env = ParseEnvelope(r, layer, path);
  startSeconds = r.Number(layer, path, "start", 0, 0, kMaxSeconds);
  double volume = r.Number(layer, path, "volume", 1, 0, 4);
  // The bounds keep a square wave from turning into a constant level.
  double duty = r.Number(layer, path, "duty", 0.5, 0.01, 0.99);
  double layerSeconds = -1;
  std::vector<Tone> tones = ParseTones(r, layer, path, recipeTempo, layerSeconds);
  if (tones.size() == 1 && !layer.contains("notes")) {
    // Without its own duration a layer runs to the end of the pass: a 2 s pass and a start of 0.5
    // leave 1.5 s. This fallback skips the range check, so the cases of no pass duration and of a
    // start past the end are caught just below.
    double length = r.Number(layer, path, "duration", passSeconds - startSeconds, 0.001, kMaxSeconds);
    if (!layer.contains("duration") && passSeconds < 0)
      r.Fail(path + ".duration", "missing (the recipe has no duration either)");
    if (length <= 0) r.Fail(path + ".start", "starts after the end of the sound");
    tones[0].lengthSeconds = length;
    layerSeconds = length;
  } else if (layer.contains("duration")) {
    r.Fail(path + ".duration", "a notes layer takes its length from the notes");
  }
  if (startSeconds + layerSeconds > kMaxSeconds) r.Fail(path + ".duration", "longer than 120 seconds");

  // Any 32-bit value is allowed, and the fixed default makes repeated renders of a noise layer
  // identical.
  uint32_t noise = static_cast<uint32_t>(r.Number(layer, path, "seed", 12345, 0, 4294967295.0));
  frames = Frames(layerSeconds);
  if (!render) {
    // Read only for its checks; the rendering path reads it again when it filters.
    if (layer.contains("lowpass")) r.Number(layer, path, "lowpass", 0, 10, 20000);
    // One sample stands for the layer: it sounds when it has a gain and a tone that is no rest.
    const bool sounds =
        volume > 0 && std::any_of(tones.begin(), tones.end(), [](const Tone& t) { return !t.rest; });
    return sounds ? std::vector<float>{1.f} : std::vector<float>{};
  }
  std::vector<float> out(frames, 0.f);
  // The phase carries on across samples and tones instead of being computed from time, so a change
  // of pitch does not make the wave jump.
  double phase = 0;
  for (const Tone& t : tones) {
    size_t first = Frames(t.startSeconds);
    // Clamps the tone to the buffer, since rounding can push the last one past the end. The inner
    // min keeps the unsigned subtraction from wrapping.
    size_t count = std::min(Frames(t.lengthSeconds), out.size() - std::min(first, out.size()));
    if (t.rest) continue;
    for (size_t i = 0; i < count; ++i) {
      double sec = double(i) / SoundSynth::kSampleRate;
      // Progress through the tone from 0 to 1. Halfway through a sweep from 200 to 800 Hz the
      // exponential curve is at 400 Hz and the linear one at 500.
      double u = sec / t.lengthSeconds;
      double hz =
          t.exponential ? t.fromHz * std::pow(t.toHz / t.fromHz, u) : t.fromHz + (t.toHz - t.fromHz) * u;
      double g = SoundSynth::Envelope(sec, t.lengthSeconds, env.attack, env.decay, env.sustain, env.release);
      out[first + i] = static_cast<float>(volume * g * Oscillator(wave, phase, duty, noise));
      phase += hz / SoundSynth::kSampleRate;
      // Keeps the phase in [0, 1), the range Oscillator expects.
      phase -= std::floor(phase);
    }
  }
  if (layer.contains("lowpass")) LowPass(out, r.Number(layer, path, "lowpass", 0, 10, 20000));
  return out;
}

}  // namespace

double SoundSynth::Envelope(double t, double length, double attack, double decay, double sustain,
                            double release) {
  // Past this test the length is above zero, so the shrink below cannot divide by zero.
  if (t < 0 || t >= length) return 0;
  // Phases longer than the tone shrink together so every tone still opens and closes.
  double total = attack + decay + release;
  // A 0.1 s tone with an attack and a release of 0.1 each gets k = 0.5, so it rises for 0.05 s and
  // falls for 0.05 s.
  if (total > length) {
    double k = length / total;
    attack *= k;
    decay *= k;
    release *= k;
  }
  // After the shrink above the release never overlaps attack or decay: it starts from sustain.
  if (t < attack) return t / attack;
  if (release > 0 && t > length - release) return sustain * (length - t) / release;
  // Reaching here with the test true means the decay is above zero, so the division is defined.
  // The level falls in a straight line from 1 to sustain.
  if (t < attack + decay) return 1.0 - (1.0 - sustain) * (t - attack) / decay;
  return sustain;
}

// Takes a capital letter, an optional # or b, and an octave from -1 to 9. Anything else throws
// std::invalid_argument, which Frequency turns into a recipe error.
double SoundSynth::NoteFrequency(const std::string& note) {
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A..G from C
  if (note.size() < 2 || note[0] < 'A' || note[0] > 'G')
    throw std::invalid_argument("bad note name '" + note + "' (use e.g. A4, C#5, Bb3)");
  // An accidental may take this below 0 or above 11, which the sum below absorbs: Cb4 gives 59,
  // the same as B3.
  int semitone = kSemitones[note[0] - 'A'];
  size_t pos = 1;
  if (note[pos] == '#')
    ++semitone, ++pos;
  else if (note[pos] == 'b')
    --semitone, ++pos;
  int octave = 0;
  try {
    size_t used = 0;
    octave = std::stoi(note.substr(pos), &used);
    // In "A4x" only one character after the letter is read, so the name is rejected. The handler
    // below replaces this text with the common message, as it does when stoi itself throws.
    if (pos + used != note.size()) throw std::invalid_argument("trailing text");
  } catch (const std::exception&) {
    throw std::invalid_argument("bad note name '" + note + "' (use e.g. A4, C#5, Bb3)");
  }
  if (octave < -1 || octave > 9) throw std::invalid_argument("octave out of range in '" + note + "'");
  // A4 gives (4 + 1) * 12 + 9 = 69, the reference note at 440 Hz; C#5 gives 73, about 554.4 Hz.
  int midi = (octave + 1) * 12 + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

namespace {

std::vector<float> RenderRecipe(const json& recipe, const std::string& source, bool render) {
  Reader r(source);
  r.OnlyKeys(recipe, "", {"duration", "tempo", "repeat", "lowpass", "normalize", "layers", "comment"});
  auto layers = recipe.find("layers");
  if (layers == recipe.end() || !layers->is_array() || layers->empty())
    r.Fail("layers", "missing (a list of at least one layer)");
  if (layers->size() > kMaxLayers) r.Fail("layers", "more than 16 layers");
  double tempo = r.Number(recipe, "", "tempo", 120, 1, 1000);
  // -1 means the recipe sets no duration; the pass then lasts until its latest layer ends.
  double passSeconds = r.Number(recipe, "", "duration", -1, 0.001, kMaxSeconds);

  std::vector<std::vector<float>> rendered;
  std::vector<size_t> starts;
  size_t passFrames = 0;
  for (size_t i = 0; i < layers->size(); ++i) {
    double start = 0;
    size_t frames = 0;
    rendered.push_back(RenderLayer(r, (*layers)[i], "layers[" + std::to_string(i) + "]", tempo, passSeconds,
                                   start, render, frames));
    starts.push_back(Frames(start));
    passFrames = std::max(passFrames, starts.back() + frames);
  }
  // A given duration wins over the layers: a shorter one cuts them off in the mix below, and a
  // longer one leaves silence at the end.
  if (passSeconds > 0) passFrames = Frames(passSeconds);
  std::vector<float> pass(render ? passFrames : 0, 0.f);
  for (size_t i = 0; i < rendered.size() && render; ++i)
    for (size_t k = 0; k < rendered[i].size() && starts[i] + k < passFrames; ++k)
      pass[starts[i] + k] += rendered[i][k];

  int count = 1;
  double gap = 0;
  if (auto rep = recipe.find("repeat"); rep != recipe.end()) {
    r.OnlyKeys(*rep, "repeat", {"count", "gap"});
    // The cast drops a fraction, so 2.7 plays twice.
    count = static_cast<int>(r.Number(*rep, "repeat", "count", 1, 1, 64));
    gap = r.Number(*rep, "repeat", "gap", 0, 0, 10);
  }
  size_t gapFrames = Frames(gap);
  // Tested before the output is reserved, so an overlong recipe fails without the large
  // allocation.
  if ((passFrames + gapFrames) * count > Frames(kMaxSeconds))
    r.Fail("repeat", "the sound is longer than 120 seconds");
  if (!render) {
    if (recipe.contains("lowpass")) r.Number(recipe, "", "lowpass", 0, 10, 20000);
  }
  std::vector<float> out;
  if (render) out.reserve((passFrames + gapFrames) * count);
  for (int i = 0; i < count && render; ++i) {
    // Gaps go between passes only: three passes have two gaps.
    if (i > 0) out.insert(out.end(), gapFrames, 0.f);
    out.insert(out.end(), pass.begin(), pass.end());
  }
  // Filtering after the repeats lets the filter's tail run on into the gaps and the next pass
  // instead of being cut at each pass.
  if (render && recipe.contains("lowpass")) LowPass(out, r.Number(recipe, "", "lowpass", 0, 10, 20000));

  bool peakMode = false;
  double target = SoundSynth::kDefaultRmsTarget;
  if (auto n = recipe.find("normalize"); n != recipe.end()) {
    r.OnlyKeys(*n, "normalize", {"mode", "target"});
    if (auto m = n->find("mode"); m != n->end()) {
      if (*m == "peak")
        peakMode = true;
      else if (*m != "rms")
        r.Fail("normalize.mode", "expected \"rms\" or \"peak\", got " + m->dump());
    }
    // The mode has to be known first, as it decides the default target.
    target = r.Number(*n, "normalize", "target",
                      peakMode ? SoundSynth::kPeakCeiling : SoundSynth::kDefaultRmsTarget, 0.001,
                      SoundSynth::kPeakCeiling);
  }
  if (!render) {
    // In a check, RenderLayer returns a non-empty vector for a layer with some volume and at least
    // one tone that is not a rest.
    const bool sounds =
        std::any_of(rendered.begin(), rendered.end(), [](const auto& l) { return !l.empty(); });
    if (!sounds) r.Fail("layers", "the recipe renders silence");
    return {};
  }
  double peak = 0;
  for (float s : out) peak = std::max(peak, double(std::abs(s)));
  // Also protects the divisions below from a zero peak or loudness.
  if (peak < 1e-6) r.Fail("layers", "the recipe renders silence");
  // In peak mode, a peak of 0.5 and a target of 0.25 give a gain of 0.5. In rms mode a loudness of
  // 0.1 and a target of 0.2 give 2.
  double gain = peakMode ? target / peak : target / SoundSynth::Loudness(out);
  // The rms gain looks only at the average level, so it is capped here to keep the highest sample
  // at or under the ceiling. A sound with sharp peaks can therefore end up below its target.
  gain = std::min(gain, SoundSynth::kPeakCeiling / peak);
  for (float& s : out) s = static_cast<float>(s * gain);
  return out;
}

}  // namespace

std::vector<float> SoundSynth::Render(const json& recipe, const std::string& source) {
  return RenderRecipe(recipe, source, true);
}

void SoundSynth::Check(const json& recipe, const std::string& source) { RenderRecipe(recipe, source, false); }

double SoundSynth::Loudness(const std::vector<float>& samples) {
  // 50 ms blocks; those 20 dB or more below the loudest are left out, so pauses, gaps and long
  // tails do not make a sparse clip count as quiet (and then come out too loud).
  const size_t block = std::max<size_t>(1, Frames(0.05));
  std::vector<double> power;
  for (size_t at = 0; at < samples.size(); at += block) {
    size_t end = std::min(samples.size(), at + block);
    double sum = 0;
    for (size_t i = at; i < end; ++i) sum += double(samples[i]) * samples[i];
    // Divides by the block's real length, so a short last block is not counted as quieter than it
    // is.
    power.push_back(sum / double(end - at));
  }
  if (power.empty()) return 0;
  // 20 dB is a hundredth of the power. Blocks at amplitude 1 and 0.05 have powers 1 and 0.0025;
  // the gate is 0.01, so only the first counts.
  const double gate = *std::max_element(power.begin(), power.end()) * 0.01;
  double sum = 0;
  size_t count = 0;
  for (double p : power)
    if (p >= gate) sum += p, ++count;
  return count ? std::sqrt(sum / double(count)) : 0;
}

std::vector<float> SoundSynth::RenderFile(const std::string& path, const std::string& source) {
  const JsonResult recipe = JsonReader::ReadFile(path, kMaxRecipeBytes);
  // Read failures are thrown as the same type as recipe errors, so a caller has one exception to
  // handle for both.
  if (!recipe) throw SoundRecipeError(source + ": " + recipe.error.Text());
  return Render(*recipe, source);
}

}  // namespace engine
