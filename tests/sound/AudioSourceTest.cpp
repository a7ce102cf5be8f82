// Playback through AudioSource in headless runs, on the dummy driver and in silent mode:
// play, stop, pause, loop, positions by real time, pitch, one-shots, groups and volume.
#include <gtest/gtest.h>

#include <memory>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "BuildInfo.h"
#include "EngineTest.h"
#include "platform/engine/ContentLoader.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/AudioSource.h"
#include "platform/sound/AudioSystem.h"
#include "platform/sound/MixerLibrary.h"

namespace {

using engine::AudioClip;
using engine::AudioOutput;
using engine::AudioSource;
using engine::AudioSystem;

// Step length used throughout: 60 steps make one second of playback.
constexpr float kDt = 1.f / 60;

// Constant samples at the clip rate of 44100, so the length follows from the count: 0.5 s gives
// 22050 samples.
AudioClip Tone(double seconds) {
  return AudioClip::FromSamples("tone", std::vector<float>(size_t(seconds * 44100), 0.25f));
}

// Runs every test below once per output kind. The expectations are the same for both, so position,
// looping and channel use must not depend on whether a device is open.
class AudioSourceTest : public testing_support::EngineTest,
                        public ::testing::WithParamInterface<AudioOutput> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Registered under its own type, which is what System() looks it up by. It has to exist before
    // the source component is created on the next line.
    engine_->AddSystem(std::make_unique<AudioSystem>(GetParam()), typeid(AudioSystem));
    source_ = Make("Speaker")->AddComponent<AudioSource>();
    source_->clip = Tone(0.5);
  }
  AudioSystem& System() { return engine_->System<AudioSystem>(); }
  AudioSource* source_ = nullptr;
};

TEST_P(AudioSourceTest, OpensTheOutputAskedFor) {
  EXPECT_EQ(System().Output(), GetParam());  // SDL always has the dummy driver
  EXPECT_FALSE(source_->IsPlaying());        // playOnAwake ran before a clip was set
}

TEST_P(AudioSourceTest, PositionFollowsRealTimeAndPlaybackEnds) {
  source_->Play();
  EXPECT_TRUE(source_->IsPlaying());
  engine::Time::SetTimeScale(0);  // audio ignores the time scale
  // 12 steps are 0.2 s of the 0.5 s tone. The 20 steps further down bring the total to 32/60 =
  // 0.533 s, past the end, where the position returns to 0 and the channel is given back.
  Step(12, kDt);
  EXPECT_NEAR(source_->Time(), 12 * kDt, 1e-6);
  EXPECT_GT(source_->TimeSamples(), 0);
  EXPECT_TRUE(source_->IsPlaying());
  Step(20, kDt);
  EXPECT_FALSE(source_->IsPlaying());
  EXPECT_EQ(source_->Time(), 0);
  EXPECT_EQ(System().ChannelsInUse(), 0);
}

TEST_P(AudioSourceTest, LoopWrapsPosition) {
  source_->loop = true;
  source_->Play();
  Step(40, kDt);
  EXPECT_TRUE(source_->IsPlaying());
  // 40 steps are 0.667 s, so after one wrap the position is 0.167 s. The next 20 steps reach the
  // second end at 1.0 s.
  EXPECT_NEAR(source_->Time(), 40 * kDt - 0.5, 1e-6);
  source_->loop = false;  // stops at the next end instead of wrapping
  Step(20, kDt);
  EXPECT_FALSE(source_->IsPlaying());
}

TEST_P(AudioSourceTest, PauseHoldsPositionUntilUnPause) {
  source_->Play();
  Step(6, kDt);
  source_->Pause();
  EXPECT_FALSE(source_->IsPlaying());
  EXPECT_TRUE(source_->IsPaused());
  // A full second passes while paused, twice the length of the clip, so a position that still
  // advanced could not go unnoticed.
  Step(60, kDt);
  EXPECT_NEAR(source_->Time(), 6 * kDt, 1e-6);
  source_->UnPause();
  Step(6, kDt);
  EXPECT_TRUE(source_->IsPlaying());
  EXPECT_NEAR(source_->Time(), 12 * kDt, 1e-6);
}

TEST_P(AudioSourceTest, StopEndsClipAndOneShots) {
  source_->Play();
  // The one-shot lasts 1 s and only 3 steps (0.05 s) pass, so it can have ended by Stop alone and
  // not by running out.
  source_->PlayOneShot(Tone(1.0));
  Step(3, kDt);
  source_->Stop();
  EXPECT_FALSE(source_->IsPlaying());
  EXPECT_EQ(source_->OneShotsPlaying(), 0);
  EXPECT_EQ(source_->Time(), 0);
  EXPECT_EQ(System().ChannelsInUse(), 0);
}

TEST_P(AudioSourceTest, SetTimeWrapsModuloClipLength) {
  struct Case {
    double set, expected;
  };
  // The clip is 0.5 s long: 1.25 leaves 0.25 after two whole lengths, and -0.1 counts back from
  // the end to 0.4.
  for (Case c : {Case{0.2, 0.2}, {1.25, 0.25}, {-0.1, 0.4}}) {
    source_->SetTime(c.set);  // stopped: the next Play starts there
    EXPECT_NEAR(source_->Time(), c.expected, 1e-9) << c.set;
    source_->Play();
    EXPECT_NEAR(source_->Time(), c.expected, 1e-9) << c.set;
    // Adding 0.5 moves the target by exactly one clip length, so a seek during playback must land
    // on the same position as before.
    source_->SetTime(c.set + 0.5);  // playing: seeks
    EXPECT_NEAR(source_->Time(), c.expected, 1e-9) << c.set;
    source_->Stop();
  }
}

TEST_P(AudioSourceTest, PitchScalesPlaybackSpeed) {
  source_->clip = Tone(1.0);
  source_->pitch = 2;
  source_->Play();
  // 15 steps are 0.25 s of real time, which at pitch 2 covers 0.5 s of the clip. After 31 steps it
  // would be at 1.03 s, past the end.
  Step(15, kDt);
  EXPECT_NEAR(source_->Time(), 0.5, 1e-6);
  Step(16, kDt);
  EXPECT_FALSE(source_->IsPlaying());
}

TEST_P(AudioSourceTest, OneShotsOverlapOnChannelsAllocatedOnDemand) {
  // Four more than the system has now, so some of the one-shots can only play if new channels are
  // added.
  const int shots = System().ChannelCount() + 4;
  for (int i = 0; i < shots; ++i) source_->PlayOneShot(Tone(0.1 * (1 + i % 2)), 0.5f);
  // Play is not called in this test: one-shots alone are enough to make the source count as
  // playing.
  EXPECT_TRUE(source_->IsPlaying());
  EXPECT_EQ(source_->OneShotsPlaying(), shots);
  EXPECT_EQ(System().ChannelsInUse(), shots);
  EXPECT_GE(System().ChannelCount(), shots);
  // Lengths alternate between 0.1 s and 0.2 s. 9 steps are 0.15 s, which ends the short ones and
  // leaves shots / 2, rounded down when the count is odd since the series starts with a short one.
  // 15 steps are 0.25 s, past them all.
  Step(9, kDt);  // the 0.1 s ones are done
  EXPECT_EQ(source_->OneShotsPlaying(), shots / 2);
  Step(6, kDt);
  EXPECT_FALSE(source_->IsPlaying());
  EXPECT_EQ(System().ChannelsInUse(), 0);
}

TEST_P(AudioSourceTest, GroupsVolumeAndMuteScaleOutput) {
  source_->outputGroup = "Music";
  source_->volume = 0.5f;
  source_->Play();
  Step(1, kDt);
  EXPECT_FLOAT_EQ(source_->OutputGain(), 0.5f);
  System().Groups().SetVolume("Music", 0.5f);
  System().Groups().SetVolume("Master", 0.8f);
  Step(1, kDt);
  // Gains multiply along the chain, with Music sitting under Master: 0.5 * 0.5 * 0.8 = 0.2.
  EXPECT_FLOAT_EQ(source_->OutputGain(), 0.2f);
  System().Groups().SetMute("Music", true);
  Step(1, kDt);
  EXPECT_EQ(source_->OutputGain(), 0.f);
  EXPECT_TRUE(source_->IsPlaying());  // muted sounds keep playing
  System().Groups().SetMute("Music", false);
  source_->mute = true;
  Step(1, kDt);
  EXPECT_EQ(source_->OutputGain(), 0.f);
  source_->mute = false;
  // The call goes through the VolumeTarget interface and must change the same volume as the field
  // does: 1 * 0.5 * 0.8 = 0.4.
  static_cast<engine::VolumeTarget*>(source_)->SetVolume(1.f);
  Step(1, kDt);
  EXPECT_FLOAT_EQ(source_->OutputGain(), 0.4f);
}

TEST_P(AudioSourceTest, ListenerPauseSparesExemptSources) {
  auto* exempt = Make("Button")->AddComponent<AudioSource>();
  exempt->clip = Tone(0.5);
  exempt->ignoreListenerPause = true;
  source_->Play();
  exempt->Play();
  // Paused before the first step, so the ordinary source has not moved at all and later starts
  // from 0, while the exempt one runs on.
  System().SetPaused(true);
  Step(6, kDt);
  EXPECT_EQ(source_->Time(), 0);
  EXPECT_NEAR(exempt->Time(), 6 * kDt, 1e-6);
  System().SetPaused(false);
  Step(6, kDt);
  EXPECT_NEAR(source_->Time(), 6 * kDt, 1e-6);
}

TEST_P(AudioSourceTest, DisablingStopsAndDestroyingReleasesChannels) {
  // A looping sound does not run out by itself, so the channel count at the end can reach 0 only
  // if destroying the object releases it.
  source_->loop = true;
  source_->Play();
  source_->gameObject()->SetActive(false);
  EXPECT_FALSE(source_->IsPlaying());
  source_->gameObject()->SetActive(true);
  EXPECT_TRUE(source_->IsPlaying());  // playOnAwake with a clip
  engine::Destroy(source_->gameObject());
  Step(1, kDt);
  EXPECT_EQ(System().ChannelsInUse(), 0);
}

INSTANTIATE_TEST_SUITE_P(Outputs, AudioSourceTest, ::testing::Values(AudioOutput::Dummy, AudioOutput::Silent),
                         [](const auto& info) {
                           // The returned text becomes part of each test's name, so a failure
                           // shows which output it happened on.
                           return info.param == AudioOutput::Dummy ? "Dummy" : "Silent";
                         });

// Uses the real content folder instead of a fixture, because the test loads a clip that ships with
// the game.
class AudioSourceContentTest : public testing_support::EngineTest {
 protected:
  std::string ContentRoot() const override { return std::string(PINPATH_SOURCE_DIR) + "/content"; }
};

TEST_F(AudioSourceContentTest, ContentSourceLoadsClipByNameAndPlaysOnAwake) {
  auto doc = nlohmann::json::parse(R"({"objects": [{"id": 1, "name": "Saw", "components": [
      {"type": "AudioSource", "clip": "saw_loop", "loop": true, "volume": 0.6, "outputGroup": "FX"}]}]})");
  auto batch = engine::ContentLoader::LoadJson(doc, "fixture", *scene_, nullptr);
  // Loading and waking are separate steps. The clip and loop settings are in place before the
  // component wakes, so playOnAwake has something to start, unlike in the fixture above, where the
  // clip is set afterwards.
  engine_->Wake(batch);
  ASSERT_EQ(batch.size(), 1u);
  auto* source = batch[0]->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip.Name(), "saw_loop");
  EXPECT_FLOAT_EQ(source->volume, 0.6f);
  EXPECT_TRUE(source->IsPlaying());
  Step(90, kDt);  // 1.5 s over a 1 s loop
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 0.5, 1e-4);
}

}  // namespace

namespace {

// Headless runs and tests play silent: the mixer library stays out of those processes.
TEST(MixerLibraryTest, OnlyAnOpenDeviceOpensTheLibrary) {
  // Whether the library is open is a fact about the whole process. Run together with the
  // dummy-driver tests above, it may be open already, and the check for null below would then say
  // nothing about silent mode.
  if (engine::MixerLibrary::IfOpen()) GTEST_SKIP() << "an earlier test in this process opened it";
  {
    // Silent has to come first: creating the dummy output opens the library, after which its
    // absence could no longer be shown.
    AudioSystem silent(AudioOutput::Silent);
    EXPECT_EQ(silent.Output(), AudioOutput::Silent);
  }
  EXPECT_EQ(engine::MixerLibrary::IfOpen(), nullptr);
  AudioSystem dummy(AudioOutput::Dummy);
  EXPECT_EQ(dummy.Output(), AudioOutput::Dummy);
  EXPECT_NE(engine::MixerLibrary::IfOpen(), nullptr);
}

}  // namespace
