// Recipe rendering: every shipped recipe, envelope and sweep shapes, notes and repeats, and the
// errors a broken recipe gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BuildInfo.h"
#include "platform/sound/SoundRecipeError.h"
#include "platform/sound/SoundSynth.h"

namespace {

using engine::SoundSynth;
using nlohmann::json;

// Converts between seconds and sample indexes throughout; rendered sounds are mono, one float per
// sample.
constexpr int kRate = SoundSynth::kSampleRate;
const std::string kSounds = std::string(PINPATH_SOURCE_DIR) + "/content/sounds/";

struct Level {
  double peak = 0;
  double rms = 0;
  bool finite = true;
};

// Measures the half-open range [from, to), with `to` cut to the end of the sound. An empty range
// gives peak and rms 0 instead of a division by zero. A NaN would not show in the peak, since
// std::max keeps its first value when the comparison is false, hence the separate `finite` flag.
Level Measure(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  Level l;
  to = std::min(to, s.size());
  double sum = 0;
  for (size_t i = from; i < to; ++i) {
    l.finite = l.finite && std::isfinite(s[i]);
    l.peak = std::max(l.peak, double(std::abs(s[i])));
    sum += double(s[i]) * s[i];
  }
  l.rms = to > from ? std::sqrt(sum / double(to - from)) : 0;
  return l;
}

// Counts sign changes, which estimates frequency: a sine crosses twice per cycle. Zero counts as
// positive, so silence gives no crossings. The index starts one past the beginning because each
// sample is compared with the one before it.
int ZeroCrossings(const std::vector<float>& s, double fromSec, double toSec) {
  int n = 0;
  for (size_t i = size_t(fromSec * kRate) + 1; i < size_t(toSec * kRate) && i < s.size(); ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
  return n;
}

struct Shipped {
  const char* name;
  double seconds;
};

// Expected length of each recipe in content/sounds, kept in step with the folder by
// TableListsEveryFile. Lengths written as products are beats * 60 / tempo: 16 beats at 90 per
// minute last 10.67 s. Names double as test names, so they may hold only letters, digits and
// underscores.
const Shipped kShipped[] = {
    {"pin_slide", 1.0},
    {"lock_clunk", 0.25},
    {"win_jingle", 1.5},
    {"lose_sting", 2.0},
    {"coin", 0.5},
    {"bomb_explosion", 1.2},
    {"stick_snap", 0.15},
    {"key_complete", 0.6},
    {"key_broken", 0.4},
    {"button_tap", 0.06},
    {"unlock", 0.75},
    {"progress_tick", 0.04},
    {"firework_1", 1.8},
    {"saw_loop", 1.0},
    {"laser_hum", 1.0},
    {"trap_snap", 0.2},
    {"splash", 0.6},
    {"die", 0.9},
    {"unlock_skin", 4 * 60.0 / 280},
    {"progress_open", 0.6},
    {"checkmark", 0.25},
    {"water_pour", 0.6},
    {"plant_tree", 1.05},
    {"confetti", 1.0},
    {"first_video", 1.2},
    {"first_zudedoz", 4.5 * 60.0 / 480},
    {"music_menu", 9.6},
    {"music_level", 8.0},
    {"music_city", 16 * 60.0 / 90},
    {"music_level15", 16 * 60.0 / 132},
    {"music_forest", 16 * 60.0 / 84},
};

class ShippedRecipeTest : public ::testing::TestWithParam<Shipped> {};

TEST_P(ShippedRecipeTest, RendersNormalisedFiniteSoundOfItsLength) {
  const Shipped& c = GetParam();
  std::vector<float> s = SoundSynth::RenderFile(kSounds + c.name + ".json", c.name);
  EXPECT_NEAR(double(s.size()), c.seconds * kRate, 1.0);
  Level l = Measure(s);
  EXPECT_TRUE(l.finite);
  EXPECT_LE(l.peak, SoundSynth::kPeakCeiling + 1e-5);
  // Either at the loudness target or held back by the peak ceiling.
  double loudness = SoundSynth::Loudness(s);
  // A recipe with high, short peaks hits the ceiling before it is loud enough, so either limit may
  // be the one that stopped the gain, but one of them has to be.
  bool atTarget = std::abs(loudness - SoundSynth::kDefaultRmsTarget) < 1e-3;
  bool atCeiling = std::abs(l.peak - SoundSynth::kPeakCeiling) < 1e-4;
  EXPECT_TRUE(atTarget || atCeiling) << "loudness " << loudness << " peak " << l.peak;
  // Even with every clip beside it: at most 2 dB under the target, wherever the ceiling held it.
  EXPECT_GT(loudness, SoundSynth::kDefaultRmsTarget * 0.79) << "loudness " << loudness << " peak " << l.peak;
}

TEST(SoundSynthLoudness, PausesAndTailsDoNotMakeAClipLouder) {
  // The same beep alone, after a long silence and with a quiet tail: the beep comes out equally loud.
  auto beep = [](double silenceBefore, double tailVolume) {
    json layers =
        json::array({{{"wave", "square"}, {"freq", 440}, {"start", silenceBefore}, {"duration", 0.2}}});
    if (tailVolume > 0)
      layers.push_back({{"wave", "sine"},
                        {"freq", 220},
                        {"start", silenceBefore + 0.2},
                        {"duration", 2.0},
                        {"volume", tailVolume}});
    std::vector<float> s = SoundSynth::Render({{"layers", layers}}, "test");
    // The window covers the middle 0.1 s of the 0.2 s beep, clear of its start and end and of the
    // tail that follows.
    size_t from = size_t((silenceBefore + 0.05) * kRate);
    return Measure(s, from, from + size_t(0.1 * kRate)).rms;
  };
  const double alone = beep(0, 0);
  EXPECT_NEAR(alone, SoundSynth::kDefaultRmsTarget, 0.01);
  // A plain rms over the whole clip would spread the 0.2 s beep over 1.7 s and raise the gain by
  // about sqrt(1.7 / 0.2) = 2.9 times. Staying within 2% shows that the silence is left out of the
  // measurement.
  EXPECT_NEAR(beep(1.5, 0), alone, alone * 0.02);
  EXPECT_NEAR(beep(0, 0.05), alone, alone * 0.06);
}

INSTANTIATE_TEST_SUITE_P(AllFiles, ShippedRecipeTest, ::testing::ValuesIn(kShipped),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShippedRecipes, TableListsEveryFile) {
  std::set<std::string> files, listed;
  for (const auto& e : std::filesystem::directory_iterator(kSounds))
    if (e.path().extension() == ".json") files.insert(e.path().stem().string());
  for (const Shipped& c : kShipped) listed.insert(c.name);
  // Comparing sets catches both directions: a recipe without a table row, which would otherwise go
  // untested, and a row whose file is gone.
  EXPECT_EQ(files, listed);
}

// Arguments are the time, the tone's length, attack, decay, sustain level and release. Halfway
// through the decay from 1 to 0.5 the gain is 0.75; the release starts at 0.8 s, so at 0.9 s it is
// halfway from 0.5 to 0, at 0.25.
TEST(SoundSynthEnvelope, FollowsAttackDecaySustainRelease) {
  struct Point {
    double t, gain;
  };
  // attack 0.1, decay 0.1 to 0.5, release 0.2 of a 1 s tone.
  for (Point p : {Point{0, 0}, {0.05, 0.5}, {0.1, 1}, {0.15, 0.75}, {0.5, 0.5}, {0.9, 0.25}, {1.0, 0}})
    EXPECT_NEAR(SoundSynth::Envelope(p.t, 1.0, 0.1, 0.1, 0.5, 0.2), p.gain, 1e-9) << "t=" << p.t;
  // Phases longer than the tone shrink together: peak at 1/3 of attack+decay+release.
  EXPECT_NEAR(SoundSynth::Envelope(0.2 / 3, 0.2, 0.1, 0.1, 0.5, 0.1), 1.0, 1e-9);
  // The three phases add up to 0.3 s on a 0.2 s tone, so each shrinks by 2/3 to 0.067 s and the
  // release still ends exactly with the tone instead of being cut off.
  EXPECT_NEAR(SoundSynth::Envelope(0.199999, 0.2, 0.1, 0.1, 0.5, 0.1), 0.0, 1e-4);
}

TEST(SoundSynthEnvelope, ShapesTheRenderedTone) {
  // A square wave is ±1, so the rendered magnitude is the envelope times the normalising gain.
  json r = {{"duration", 1.0},
            {"normalize", {{"mode", "peak"}, {"target", 0.8}}},
            {"layers",
             {{{"wave", "square"},
               {"freq", 50},
               {"envelope", {{"attack", 0.1}, {"decay", 0.1}, {"sustain", 0.5}, {"release", 0.2}}}}}}};
  // The envelope peaks at 1 when the attack ends, so normalising to a peak of 0.8 makes the gain
  // 0.8. At 0.5 s, with the sustain at 0.5, the magnitude is therefore 0.4.
  std::vector<float> s = SoundSynth::Render(r, "env");
  ASSERT_EQ(s.size(), size_t(kRate));
  for (double t : {0.05, 0.15, 0.5, 0.9})
    EXPECT_NEAR(std::abs(s[size_t(t * kRate)]), 0.8 * SoundSynth::Envelope(t, 1, 0.1, 0.1, 0.5, 0.2), 1e-3);
  EXPECT_NEAR(Measure(s).peak, 0.8, 1e-4);
}

TEST(SoundSynthSweep, LinearAndExponentialCurves) {
  auto sweep = [](const char* curve) {
    json r = {{"duration", 2.0},
              {"layers", {{{"wave", "sine"}, {"sweep", {{"from", 200}, {"to", 2000}, {"curve", curve}}}}}}};
    return SoundSynth::Render(r, "sweep");
  };
  // Two zero crossings per cycle: crossings in 0.1 s ≈ 0.2 × Hz.
  std::vector<float> lin = sweep("linear"), exp = sweep("exp");
  // The linear sweep climbs 900 Hz per second, so windows centred on 0.1, 1.0 and 1.9 s see 290,
  // 1100 and 1910 Hz on average, or 58, 220 and 382 crossings.
  EXPECT_NEAR(ZeroCrossings(lin, 0.05, 0.15), 0.2 * 290, 6);
  EXPECT_NEAR(ZeroCrossings(lin, 1.85, 1.95), 0.2 * 1910, 6);
  EXPECT_NEAR(ZeroCrossings(lin, 0.95, 1.05), 0.2 * 1100, 6);
  // Halfway through an exponential sweep the frequency is the geometric mean, sqrt(200 * 2000) =
  // 632 Hz. That gives about 126 crossings, far from the linear 220, so the two curves cannot be
  // mistaken for each other.
  EXPECT_NEAR(ZeroCrossings(exp, 0.95, 1.05), 0.2 * std::sqrt(200.0 * 2000.0), 6);
}

// Each semitone is a factor of 2^(1/12) from A4 = 440: C4 lies nine below, 440 * 2^(-9/12) =
// 261.63, and A0 four octaves below, 440 / 16 = 27.5.
TEST(SoundSynthNotes, NoteNamesGiveEqualTemperament) {
  EXPECT_DOUBLE_EQ(SoundSynth::NoteFrequency("A4"), 440.0);
  EXPECT_NEAR(SoundSynth::NoteFrequency("C4"), 261.626, 1e-3);
  EXPECT_NEAR(SoundSynth::NoteFrequency("C#5"), 554.365, 1e-3);
  EXPECT_NEAR(SoundSynth::NoteFrequency("Bb3"), 233.082, 1e-3);
  EXPECT_DOUBLE_EQ(SoundSynth::NoteFrequency("A0"), 27.5);
  // In turn: a letter outside A to G, no octave, a non-digit where the octave belongs, trailing
  // characters, and an empty name.
  for (const char* bad : {"H4", "A", "C#x", "A44b", ""})
    EXPECT_THROW(SoundSynth::NoteFrequency(bad), std::invalid_argument) << bad;
}

TEST(SoundSynthNotes, SequenceRestsAndRepeatsFollowTempo) {
  // 120 bpm: half-second beats. A4 for a beat, a rest, A4 for two beats: 2 s per pass.
  json r = {{"tempo", 120},
            {"repeat", {{"count", 2}, {"gap", 0.5}}},
            {"layers", {{{"wave", "sine"}, {"notes", {{"A4", 1}, {"-", 1}, {440, 2}}}}}}};
  std::vector<float> s = SoundSynth::Render(r, "seq");
  // Two passes of 2 s with one gap of 0.5 s between them. A gap after the last pass would make it
  // 5 s.
  ASSERT_EQ(s.size(), size_t(4.5 * kRate));
  EXPECT_GT(Measure(s, 0, kRate / 2).rms, 0.1);
  // Exactly 0, not merely quiet: nothing of the first note may ring on into the rest.
  EXPECT_EQ(Measure(s, kRate / 2, kRate).peak, 0);  // rest
  EXPECT_GT(Measure(s, kRate, 2 * kRate).rms, 0.1);
  EXPECT_EQ(Measure(s, 2 * kRate, size_t(2.5 * kRate)).peak, 0);  // gap
  // The second pass starts at 2.5 s, so this window lies inside its first A4, which ends at 3.0 s.
  // 440 Hz crosses zero 880 times a second, 264 times in 0.3 s.
  EXPECT_NEAR(ZeroCrossings(s, 2.6, 2.9), 0.3 * 880, 4);
}

TEST(SoundSynthFilter, LowPassRemovesHighFrequencies) {
  auto noise = [](json extra) {
    json layer = {{"wave", "noise"}};
    // Adds the extra keys to the layer, so both renders differ in the filter alone.
    layer.update(extra);
    return SoundSynth::Render({{"duration", 0.5}, {"layers", {layer}}}, "noise");
  };
  int open = ZeroCrossings(noise(json::object()), 0.1, 0.4);
  int filtered = ZeroCrossings(noise({{"lowpass", 300}}), 0.1, 0.4);
  EXPECT_GT(open, 5000);
  // The test does not look at the spectrum: with the fast changes filtered out the signal swings
  // slowly, so it crosses zero far less often.
  EXPECT_LT(filtered, open / 5);
}

// `message` is only the beginning of the text expected after the file name, so a row may stop at
// the key and leave the rest of the wording free.
struct Broken {
  const char* recipe;
  const char* message;
};

class BrokenRecipeTest : public ::testing::TestWithParam<Broken> {};

// Rendering and the load-time check (which renders nothing) refuse each one alike.
TEST_P(BrokenRecipeTest, ErrorNamesFileAndKey) {
  for (bool render : {true, false}) {
    SCOPED_TRACE(render ? "Render" : "Check");
    try {
      // Should a row hold malformed JSON, the parser's exception is of another type than the one
      // caught below, so the test fails instead of taking it for the expected refusal.
      const json recipe = json::parse(GetParam().recipe);
      if (render)
        SoundSynth::Render(recipe, "sounds/bad.json");
      else
        SoundSynth::Check(recipe, "sounds/bad.json");
      // Reached only if neither call threw. It records the failure without ending the loop, so the
      // other mode is still tried.
      ADD_FAILURE() << "accepted a broken recipe";
    } catch (const engine::SoundRecipeError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("sounds/bad.json: ") + GetParam().message),
                std::string::npos)
          << e.what();
    }
  }
}

// Indexes in the key path count from 0: notes[1] is the second note, H4, as the first is valid.
// The row with volume 0 is well formed in every key, yet Check must refuse it as silent without
// rendering a sample.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenRecipeTest,
    ::testing::Values(
        Broken{R"({"duration": 1})", "layers: missing"},
        Broken{R"({"duration": 1, "layers": [{"wave": "sinus", "freq": 440}]})",
               "layers[0].wave: unknown waveform 'sinus'"},
        Broken{R"({"duration": 1, "layers": [{"wave": "sine", "freq": 440, "volum": 1}]})",
               "layers[0].volum: unknown key"},
        Broken{R"({"duration": 1, "layers": [{"wave": "sine"}]})", "layers[0].freq: missing"},
        Broken{R"({"layers": [{"wave": "sine", "freq": 440}]})", "layers[0].duration: missing"},
        Broken{R"({"duration": -1, "layers": [{"wave": "sine", "freq": 440}]})", "duration: must be between"},
        Broken{R"({"duration": 1, "layers": [{"wave": "sine", "freq": "loud"}]})",
               "layers[0].freq: bad note name"},
        Broken{R"({"layers": [{"wave": "sine", "notes": [["A4", 1], ["H4", 1]]}]})",
               "layers[0].notes[1]: bad note name"},
        Broken{R"({"layers": [{"wave": "sine", "notes": [["A4"]]}]})", "layers[0].notes[0]: expected"},
        Broken{
            R"({"duration": 1, "layers": [{"wave": "sine", "sweep": {"from": 1, "to": 9, "curve": "log"}}]})",
            "layers[0].sweep.curve"},
        Broken{R"({"duration": 1, "layers": [{"wave": "sine", "freq": 440, "volume": 0}]})",
               "layers: the recipe renders silence"},
        Broken{R"({"duration": 1, "normalize": {"mode": "loud"}, "layers": [{"wave": "saw", "freq": 9}]})",
               "normalize.mode"},
        Broken{R"({"duration": 1, "repeat": {"count": 0}, "layers": [{"wave": "saw", "freq": 9}]})",
               "repeat.count"}));

}  // namespace
