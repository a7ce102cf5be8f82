// The sound library: groups with their volume and mute keys, solo music, sequences with pauses,
// completion and stop, handles of finished sounds, failures by name, the clip catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "AudioFixture.h"
#include "audio/AudioController.h"
#include "audio/AudioStream.h"
#include "audio/AudioStreamContainer.h"
#include "audio/LocalizationResources.h"
#include "audio/PlayingSound.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectSearch.h"
#include "platform/sound/AudioSource.h"

using namespace Lumaroo::Audio;
using engine::Log;
using engine::Prefs;

namespace {

// Goes from a handle through its weak link to the stream and on to the source. Gives null when the
// handle is null or its stream no longer exists, so callers check the result before using it.
engine::AudioSource* SourceOf(const std::shared_ptr<PlayingSound>& h) {
  auto s = h ? h->stream.lock() : nullptr;
  return s ? s->GetSource() : nullptr;
}

class AudioLibraryTest : public AudioFixture {};

// One row of the volume table. An empty optional leaves the preference unwritten, so the group's
// default applies.
struct GroupCase {
  const char* name;
  StreamGroup group;
  std::optional<float> volumeKey;  // preference "volume" + group name
  std::optional<int> mutedKey;     // preference "muted" + group name
  float requested;
  // Expected product of the group's default, the stored volume and the request: for music, 0.3 *
  // 0.5 * 0.5 = 0.075.
  float sourceVolume;
  bool muted;
};

TEST_F(AudioLibraryTest, GroupsScaleVolumeAndMuteFromTheirKeysReadOnce) {
  // The default factors that follow from the rows are 0.8 for effects, 1 for voice and 0.3 for
  // music. A muted row still expects its normal volume, since muting sets the source's mute flag
  // and leaves the volume alone.
  const GroupCase cases[] = {
      {"fx default", StreamGroup::FX, {}, {}, 1, 0.8f, false},
      {"voice default", StreamGroup::VOICE, {}, {}, 0.5f, 0.5f, false},
      {"music default", StreamGroup::MUSIC, {}, {}, 1, 0.3f, false},
      {"fx half volume", StreamGroup::FX, 0.5f, {}, 1, 0.4f, false},
      {"music volume and request", StreamGroup::MUSIC, 0.5f, {}, 0.5f, 0.075f, false},
      {"fx muted", StreamGroup::FX, {}, 1, 1, 0.8f, true},
      {"music muted", StreamGroup::MUSIC, {}, 1, 1, 0.3f, true},
      {"only 1 mutes", StreamGroup::FX, {}, 2, 1, 0.8f, false},
      {"negative request counts as 1", StreamGroup::FX, {}, {}, -3, 0.8f, false},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::DeleteAll();
    // Groups keep the settings they have read, so without this reset the second row would still
    // play with the first row's values. The keys can be written after it because a group reads
    // them when it is next used.
    AudioControllerBase::Reset();
    const std::string name = AudioGroupSettings::GetDefaultNameGroup(int(c.group));
    if (c.volumeKey) Prefs::SetFloat("volume" + name, *c.volumeKey);
    if (c.mutedKey) Prefs::SetInt("muted" + name, *c.mutedKey);
    auto handle = AudioController::PlaySound(Clip("tone", 1), c.group, c.requested, true);
    engine::AudioSource* source = SourceOf(handle);
    ASSERT_NE(source, nullptr);
    EXPECT_NEAR(source->volume, c.sourceVolume, 1e-5);
    EXPECT_EQ(source->mute, c.muted);
    EXPECT_EQ(source->gameObject()->Name(), "[" + name + "] AudioSources");
    // Read once: changing the keys now changes nothing for this run, and the library never writes them.
    Prefs::SetInt("muted" + name, c.muted ? 0 : 1);
    // The mute key now says the opposite of what the row expects, yet a new sound in the same
    // group keeps the first reading.
    EXPECT_EQ(SourceOf(AudioController::PlaySound(Clip("tone", 1), c.group))->mute, c.muted);
    AudioControllerBase::Release();
  }
  // A group number without a default name gets one made from the number.
  EXPECT_EQ(AudioGroupSettings::GetDefaultNameGroup(7), "Id 7");
}

// Names starting with "||" are pauses in seconds, not clips. The test checks the parsed request
// first, then measures the real timing frame by frame.
TEST_F(AudioLibraryTest, SequencePlaysClipsWithThePausesBetweenThemThenCompletes) {
  Catalogue({Clip("a", 0.5), Clip("b", 0.5)});
  AudioHandler request = AudioController::Play(std::vector<std::string>{"a", "||0.5", "||0.25", "b", "||1"});
  ASSERT_TRUE(request.intervals.has_value());
  // One pause before each clip and one after the last: nothing before a, 0.5 + 0.25 = 0.75 before
  // b, and 1 at the end.
  EXPECT_EQ(*request.intervals, (std::vector<float>{0, 0.75f, 1}));
  // Clips of 0.5 + 0.5 and pauses of 0.75 + 1 make 2.75 seconds, plus two margins of 0.02.
  EXPECT_NEAR(request.CalculateFullLength(), 2.75f + 2 * 0.02f, 1e-4);
  // The start value is -1 because 0 is a possible time. The callbacks run inside Step, before t is
  // advanced, so they record a time one frame (about 0.017 s) earlier than the checks in the loop
  // do; the tolerances below allow for that.
  double completedAt = -1, stoppedAt = -1, t = 0;
  request.complete_action = [&] { completedAt = t; };
  request.stop_action = [&] { stoppedAt = t; };
  auto handle = request.Start();
  engine::AudioSource* source = SourceOf(handle);
  ASSERT_NE(source, nullptr);
  std::optional<double> aFrom, bFrom, aEnd;
  // The limit of 240 frames is 4 seconds, well past the 2.79 expected, so a sequence that never
  // completes fails the checks instead of hanging the run.
  for (int frame = 0; frame < 240 && completedAt < 0; ++frame) {
    Step();
    t += 1.0 / 60;
    const bool sounding = source->IsPlaying();
    if (sounding && source->clip.Name() == "a" && !aFrom) aFrom = t;
    if (!sounding && aFrom && !aEnd) aEnd = t;
    if (sounding && source->clip.Name() == "b" && !bFrom) bFrom = t;
  }
  ASSERT_TRUE(aFrom && aEnd && bFrom);
  EXPECT_NEAR(*aFrom, 0, 0.05);
  EXPECT_NEAR(*aEnd, 0.5, 0.05);
  EXPECT_NEAR(*bFrom - *aEnd, 0.75, 0.05);               // the two pauses add up before b
  EXPECT_NEAR(completedAt - (*bFrom + 0.5), 1.0, 0.06);  // the trailing pause, then completion
  // Completion is followed by the stop callback within the same frame, so both recorded the same
  // t.
  EXPECT_EQ(stoppedAt, completedAt);
  EXPECT_FALSE(handle->IsPlaying());
}

TEST_F(AudioLibraryTest, MusicGroupPlaysOneSoundAtATimeWhileEffectsOverlap) {
  bool firstStopped = false;
  auto first = AudioController::PlaySound(Clip("m1", 2), StreamGroup::MUSIC, 1, true);
  // The second music sound stops the first during its own PlaySound call, so the flag is checked
  // without a step in between.
  first->OnStop([&] { firstStopped = true; });
  auto second = AudioController::PlaySound(Clip("m2", 2), StreamGroup::MUSIC, 1, true);
  EXPECT_TRUE(firstStopped);
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_EQ(SourceOf(second)->clip.Name(), "m2");

  // Without a group argument a sound joins the effects group, number 0. Overlapping effects need a
  // source each.
  auto fx1 = AudioController::PlaySound(Clip("e1", 2));
  auto fx2 = AudioController::PlaySound(Clip("e2", 2));
  EXPECT_TRUE(fx1->IsPlaying());
  EXPECT_TRUE(fx2->IsPlaying());
  EXPECT_NE(SourceOf(fx1), SourceOf(fx2));

  // Releasing all but the music stops the effects only, then tells the group's listeners.
  int fxReleases = 0;
  // Releasing the whole group is announced once with an empty name and a count of 0, although two
  // effects were stopped.
  AudioControllerBase::GetGroup(0)->OnStopSound.Add([&](const std::string& name, int& counter) {
    EXPECT_EQ(name, "");
    EXPECT_EQ(counter, 0);
    ++fxReleases;
  });
  AudioControllerBase::ReleaseLeaveMusic();
  EXPECT_EQ(fxReleases, 1);
  EXPECT_FALSE(fx1->IsPlaying());
  EXPECT_TRUE(second->IsPlaying());
  AudioControllerBase::Release();
  EXPECT_FALSE(second->IsPlaying());
}

// Follows one sound from start to natural end, then checks that its stream and source serve the
// next sound.
TEST_F(AudioLibraryTest, AClipCompletesAtItsEndAndItsStreamIsReused) {
  std::vector<std::string> calls;
  auto handle = AudioController::PlaySound(Clip("short", 0.3));
  handle->OnComplete([&] { calls.push_back("complete"); }).OnStop([&] { calls.push_back("stop"); });
  engine::AudioSource* source = SourceOf(handle);
  Seconds(0.2);
  EXPECT_TRUE(calls.empty());
  // Lookup by name ignores case, so "SHORT" finds the sound. After 0.2 of its 0.3 seconds, 0.1
  // remains, give or take about two frames.
  EXPECT_NEAR(AudioControllerBase::GetGroup(0)->GetPlaying("SHORT")->stream.lock()->timeLeft(), 0.1, 0.03);
  Seconds(0.2);
  // The order is fixed: complete first, then stop. A sound that is cut off would be a different
  // case from this natural end.
  EXPECT_EQ(calls, (std::vector<std::string>{"complete", "stop"}));
  EXPECT_FALSE(handle->IsPlaying());
  // The finished stream drops its clip and is no longer found by name, which leaves it free to be
  // taken again.
  EXPECT_EQ(source->clip, engine::AudioClip{});
  EXPECT_EQ(AudioControllerBase::GetGroup(0)->GetPlaying("short"), nullptr);

  // A finished handle runs what it is given at once.
  bool ran = false;
  handle->OnComplete([&] { ran = true; });
  EXPECT_TRUE(ran);
  // The new sound gets the very same source, and the group still holds a single stream, so short
  // sounds played in turn do not make the group grow.
  EXPECT_EQ(SourceOf(AudioController::PlaySound(Clip("again", 0.3))), source);
  EXPECT_EQ(AudioControllerBase::GetGroup(0)->elements.size(), 1u);
}

TEST_F(AudioLibraryTest, ChangingAPlayingSoundAndAFadeIn) {
  AudioHandler request = AudioController::Play(std::vector<engine::AudioClip>{Clip("loop", 1)});
  request.Loop(true);
  // The second argument is the fade-in time. The volume starts at 0 and rises evenly to the
  // effects default of 0.8, so halfway through the second it is 0.4.
  auto handle = request.Start(nullptr, 1.f);
  engine::AudioSource* source = SourceOf(handle);
  EXPECT_EQ(source->volume, 0);
  Seconds(0.5);
  EXPECT_NEAR(source->volume, 0.4f, 0.03f);
  Seconds(0.6);
  EXPECT_FLOAT_EQ(source->volume, 0.8f);

  Log::ClearRecent();
  // Group, pause handling and intervals are fixed once the sound has started. Each call logs a
  // warning and still returns the request, which is why the chain goes on after a refusal.
  request.Group(2).IgnorePause(true).Intervals({1});
  EXPECT_TRUE(
      Log::Contains("AudioController: Can't be changed Group after start", engine::LogLevel::Warning));
  EXPECT_TRUE(
      Log::Contains("AudioController: Can't be changed Ignore Pause after start", engine::LogLevel::Warning));
  EXPECT_TRUE(
      Log::Contains("AudioController: Can't be changed Intervals after start", engine::LogLevel::Warning));
  EXPECT_EQ(request.stream_group_id, 0);
  // Volume, unlike the settings above, may change while playing and reaches the source at once:
  // 0.5 * 0.8 = 0.4.
  request.Volume(0.5f);
  EXPECT_FLOAT_EQ(source->volume, 0.4f);
  // Looping off after start: the sound now ends with its clip.
  request.Loop(false);
  // Longer than the 1 second clip, so the clip's end is passed wherever in its loop the sound was.
  Seconds(1.1);
  EXPECT_FALSE(handle->IsPlaying());
}

TEST_F(AudioLibraryTest, NamesWithoutClipsLogAndGiveARequestThatEndsAtOnce) {
  struct Case {
    std::vector<std::string> names;
    bool catalogue;
    const char* message;
  };
  // The third row has a pause but no clip that exists, which counts as an empty queue. The last
  // row looks for a name with no catalogue installed at all.
  const Case cases[] = {
      {{}, true, "AudioController: ArgumentNull - Audio clip names can not be empty!"},
      {{"nope"}, true, "LocalizationManager: Sound [nope] not found!"},
      {{"x", "||1"}, true, R"(AudioController: No sound was found for a queue! Sound Names: ["x","||1"])"},
      {{"a"}, false, "LocalizationManager: storage is not initialized!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Clears the catalogue of the previous row; otherwise the row that expects none would find
    // one.
    LocalizationManager::storage.reset();
    if (c.catalogue) Catalogue({Clip("a", 0.5)});
    Log::ClearRecent();
    std::vector<std::string> calls;
    AudioHandler request = AudioController::Play(c.names);
    EXPECT_TRUE(Log::Contains(c.message, engine::LogLevel::Error));
    request.complete_action = [&] { calls.push_back("complete"); };
    request.stop_action = [&] { calls.push_back("stop"); };
    // The error is logged by Play, but the request can still be started. It gives a handle that is
    // not playing and runs both callbacks during Start, so a caller waiting for completion is not
    // left hanging.
    EXPECT_FALSE(request.Start()->IsPlaying());
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "stop"}));
  }
  Log::ClearRecent();
  AudioController::Play(std::vector<engine::AudioClip>{});
  EXPECT_TRUE(
      Log::Contains("AudioController: ArgumentNull - AudioClips can not be empty!", engine::LogLevel::Error));
}

TEST_F(AudioLibraryTest, ThrowingCallbacksAreLoggedAndTheStreamStillStops) {
  bool stopped = false;
  auto handle = AudioController::PlaySound(Clip("short", 0.1));
  // The exception must not escape into the frame loop. It is logged with the name of the callback
  // and its text, and the stop callback and the stream's clean-up still follow.
  handle->OnComplete([] { throw std::runtime_error("boom"); }).OnStop([&] { stopped = true; });
  Log::ClearRecent();
  Seconds(0.3);
  EXPECT_TRUE(Log::Contains("Audio On Complete", engine::LogLevel::Error));
  EXPECT_TRUE(Log::Contains("boom", engine::LogLevel::Error));
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(AudioControllerBase::GetGroup(0)->elements.front()->busy);
}

TEST_F(AudioLibraryTest, ADestroyedSourceFailsToPlayWithAMessage) {
  auto handle = AudioController::PlaySound(Clip("short", 0.1));
  engine::AudioSource* source = SourceOf(handle);
  AudioControllerBase::Release();
  // The sound is released first, so the stream is idle when its source goes. The step lets the
  // destruction take effect; the stream object itself stays in the group.
  engine::Destroy(source);
  Step();
  Log::ClearRecent();
  auto stream = AudioControllerBase::GetGroup(0)->elements.front();
  AudioHandler request = AudioController::Play(std::vector<engine::AudioClip>{Clip("x", 0.1)});
  // Played on the stream directly, so that the group cannot pick or create another one with a
  // working source. The result is an error and a handle that is not playing, not a crash.
  EXPECT_FALSE(stream->Play(request, true)->IsPlaying());
  EXPECT_TRUE(Log::Contains("AudioStream: Play is called on null AudioSource", engine::LogLevel::Error));
  EXPECT_EQ(stream->GetName(), "source is missing");
}

// A content folder of its own: two clips whose names differ only in case.
class AudioCatalogueTest : public AudioFixture {
 protected:
  // The files are written in the constructor, which gtest runs before SetUp, so the folder is
  // complete by the time the engine starts. The process id in the name keeps test processes
  // running side by side apart.
  AudioCatalogueTest() {
    root_ = std::filesystem::temp_directory_path() / ("pinpath-sounds-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "sounds");
    for (const char* name : {"Coin", "coin", "Button_tap"})
      std::ofstream(root_ / "sounds" / (std::string(name) + ".json"))
          << R"({"duration": 0.1, "layers": [{"wave": "sine", "freq": 440}]})";
    // A file of another type, to show that the folder scan passes over it.
    std::ofstream(root_ / "sounds" / "notes.txt") << "not a clip";
  }
  ~AudioCatalogueTest() override { std::filesystem::remove_all(root_); }
  std::string ContentRoot() const override { return root_.string(); }
  std::filesystem::path root_;
};

TEST_F(AudioCatalogueTest, ClipsAreFoundByNameInAnyCaseAndACaseTwinIsRefused) {
  // Clips are cached across tests, so the cache is emptied before loading, and again at the end to
  // keep these clips from later tests.
  engine::AudioClip::ClearCache();
  AudioController::Initialize();
  EXPECT_TRUE(Log::Contains("LocalizationManager: Can't add sound [coin]", engine::LogLevel::Error));
  EXPECT_TRUE(Log::Contains("LocalizationManager: Language are not available for project English"));
  ASSERT_NE(LocalizationManager::storage, nullptr);
  // Three clip files were written, but "coin" clashes with "Coin" once case is ignored. The
  // refused twin leaves two entries, and the surviving one answers to "COIN" below.
  EXPECT_EQ(LocalizationManager::storage->nonlanguage_sounds.size(), 2u);
  EXPECT_EQ(LocalizationManager::GetSound("COIN").Name(), "Coin");
  EXPECT_EQ(LocalizationManager::GetSound("button_tap").Name(), "Button_tap");
  auto handle = AudioController::PlaySound("Button_Tap");
  EXPECT_TRUE(handle->IsPlaying());
  EXPECT_EQ(SourceOf(handle)->clip.Name(), "Button_tap");
  engine::AudioClip::ClearCache();
}

}  // namespace
