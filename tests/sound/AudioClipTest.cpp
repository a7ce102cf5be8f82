// Loading clips by name: recipes, WAV files, the cache and the logged error of a broken recipe.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "platform/sound/AudioClip.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioClip;

// Gives each test an empty content root of its own, into which it writes the recipes and WAV files
// it then loads by name.
class AudioClipTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // The process id keeps test binaries running side by side out of each other's folders. The
    // path is set before the base SetUp, so ContentRoot has a real folder to name by then.
    root_ = fs::temp_directory_path() / ("pp_sound_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "sounds");
    // Clips are cached by name, so a clip left from another test could be returned instead of the
    // file written here.
    AudioClip::ClearCache();
    EngineTest::SetUp();
  }
  void TearDown() override {
    // The engine goes first, while the clips and files it may still use exist; the folder is
    // removed last.
    EngineTest::TearDown();
    AudioClip::ClearCache();
    fs::remove_all(root_);
  }
  std::string ContentRoot() const override { return root_.string(); }
  void Write(const std::string& file, const std::string& text) {
    std::ofstream(root_ / "sounds" / file) << text;
  }
  // A 16-bit PCM WAV of `frames` frames.
  void WriteWav(const std::string& file, int rate, int channels, int frames) {
    std::vector<int16_t> pcm(size_t(frames) * channels);
    // A sawtooth that repeats every 100 samples, from -15000 up to 99 * 300 - 15000 = 14700, well
    // inside the 16-bit range.
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = int16_t((i % 100) * 300 - 15000);
    uint32_t data = uint32_t(pcm.size() * 2);
    std::ofstream out(root_ / "sounds" / file, std::ios::binary);
    // Writes the host's own byte order, which matches the WAV format on little-endian machines.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The 36 counts the header bytes after the size field: 4 for WAVE, 8 + 16 for the format chunk
    // and 8 for the data chunk's head.
    out.write("RIFF", 4), u32(36 + data), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(uint16_t(channels));
    // Bytes per second, bytes per frame and bits per sample. At 22050 Hz stereo that is 88200, 4
    // and 16.
    u32(uint32_t(rate)), u32(uint32_t(rate * channels * 2)), u16(uint16_t(channels * 2)), u16(16);
    out.write("data", 4), u32(data);
    out.write(reinterpret_cast<const char*>(pcm.data()), data);
  }
  fs::path root_;
};

TEST_F(AudioClipTest, LoadsRecipeByNameAndCachesIt) {
  Write("beep.json", R"({"duration": 0.3, "layers": [{"wave": "sine", "freq": "A5"}]})");
  AudioClip a = AudioClip::Load("beep");
  ASSERT_TRUE(a);
  EXPECT_EQ(a.Name(), "beep");
  EXPECT_NEAR(a.Length(), 0.3, 1e-4);
  EXPECT_EQ(a.Channels(), 1);
  EXPECT_TRUE(AudioClip::Load("beep") == a);  // same shared samples
}

// Loading a recipe only checks it; its samples are made when first needed, or ahead of that on
// the background renderer, and are the same either way.
TEST_F(AudioClipTest, RecipeRendersWhenFirstNeededOrInTheBackground) {
  const char* recipe = R"({"duration": 0.5, "layers": [{"wave": "saw", "freq": "C4", "lowpass": 900}]})";
  Write("a.json", recipe);
  // The same recipe under a second name is a separate clip, so one can be rendered while the other
  // is still untouched.
  Write("b.json", recipe);
  AudioClip a = AudioClip::Load("a");
  AudioClip b = AudioClip::Load("b");
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(a.IsRendered());
  EXPECT_NEAR(a.Length(), 0.5, 1e-4);  // measuring renders it
  EXPECT_TRUE(a.IsRendered());
  EXPECT_FALSE(b.IsRendered());
  AudioClip::RenderLoadedInBackground();
  ASSERT_EQ(b.Samples().size(), a.Samples().size());  // waits for the worker or renders itself
  // Exact equality: rendering one recipe twice must give the same floats, whichever thread does
  // the work.
  EXPECT_EQ(b.Samples(), a.Samples());
  EXPECT_TRUE(b.IsRendered());
}

TEST_F(AudioClipTest, LoadsWavConvertedToClipRate) {
  WriteWav("thud.wav", 22050, 2, 11025);  // half a second of stereo
  AudioClip c = AudioClip::Load("thud");
  ASSERT_TRUE(c);
  EXPECT_EQ(c.Channels(), 2);
  EXPECT_EQ(c.SampleRate(), 44100);
  // 11025 frames at 22050 Hz last 0.5 s; the tolerance of 0.01 s is 441 frames at the clip rate.
  EXPECT_NEAR(c.Length(), 0.5, 0.01);
}

TEST_F(AudioClipTest, BrokenRecipeLogsFileAndKeyAndGivesNoClip) {
  // Valid JSON with a misspelt key, so the error has to come from the recipe check and not from
  // the parser.
  Write("bad.json", R"({"duration": 1, "layers": [{"wave": "sine", "freq": 440, "volme": 2}]})");
  EXPECT_FALSE(AudioClip::Load("bad"));
  EXPECT_TRUE(
      engine::Log::Contains("sounds/bad.json: layers[0].volme: unknown key", engine::LogLevel::Error));
  EXPECT_FALSE(AudioClip::Load("missing"));
  EXPECT_TRUE(engine::Log::Contains("no ", engine::LogLevel::Error));
}

TEST_F(AudioClipTest, DevicePcmIsResampledPerPitch) {
  AudioClip c = AudioClip::FromSamples("ramp", std::vector<float>(44100, 0.5f));
  const auto& normal = c.DevicePcm(44100, 2, 1.f);
  const auto& fast = c.DevicePcm(44100, 2, 2.f);
  // One second of mono becomes interleaved stereo, 44100 frames of two values. At pitch 2 the same
  // clip needs half the frames, 22050.
  EXPECT_EQ(normal.size(), size_t(44100 * 2));
  EXPECT_EQ(fast.size(), size_t(22050 * 2));
  EXPECT_EQ(normal[0], int16_t(16384));
  // `normal` is a reference taken before the pitch 2 version was made, so adding another version
  // must not move or replace the earlier one.
  EXPECT_EQ(&c.DevicePcm(44100, 2, 1.f), &normal);  // cached, not rebuilt
}

}  // namespace
