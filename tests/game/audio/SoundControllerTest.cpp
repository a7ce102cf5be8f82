// The game's sound controller: two effect channels, music paused under jingles and faded back,
// the level-15 track, the switches (at once, and kept over a restart), mute, and the click sound.
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "audio/AudioStream.h"
#include "audio/AudioStreamContainer.h"
#include "audio/ButtonClickSound.h"
#include "audio/PlayingSound.h"
#include "audio/SoundController.h"
#include "framework/GameConstant.h"
#include "game/persistence/ProfileFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectSearch.h"

using engine::AudioSource;
using Lumaroo::Audio::AudioControllerBase;

namespace {

// Builds on the profile fixture, because the switches and the highest level live in the saved
// profile. It therefore has to reset the sound library itself, both before and after a test.
class SoundControllerTest : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    AudioControllerBase::Reset();
    Lumaroo::Audio::LocalizationManager::storage.reset();
    // A static that several tests raise to 15 or more. Left over, it would make the next test
    // start on the level-15 track.
    SaveController::highestLevel = 1;
  }
  void TearDown() override {
    AudioControllerBase::Reset();
    Lumaroo::Audio::LocalizationManager::storage.reset();
    ProfileFixture::TearDown();
  }

  // Samples are counted at 44100 a second, so a clip of 0.5 seconds has 22050 of them.
  static engine::AudioClip Clip(const std::string& name, double seconds) {
    return engine::AudioClip::FromSamples(name, std::vector<float>(size_t(seconds * 44100), 0.1f));
  }
  AudioSource* Source(engine::GameObject* parent, const char* name) {
    auto* s = Make(name, parent->transform())->AddComponent<AudioSource>();
    // Keeps the source silent until the controller plays it, so that IsPlaying in the tests
    // reflects the controller's own decisions.
    s->playOnAwake = false;
    return s;
  }
  // A controller as the screens carry it; started by the first step.
  SoundController* MakeController() {
    // Sources and clips are assigned after the component is added but before the first step. A
    // test must therefore call Step before it looks at the music.
    engine::GameObject* go = Make("Sound Controller");
    AudioSource* fx = Source(go, "Effects");
    AudioSource* backup = Source(go, "Effects Back-up");
    AudioSource* music = Source(go, "Music");
    music->clip = main_;
    music->loop = true;
    auto* c = go->AddComponent<SoundController>();
    c->EffectsSource = fx;
    c->BackUpEffectSource = backup;
    c->MusicSource = music;
    c->winSound = Clip("win", 1.5);
    c->bgmLevel15 = level15_;
    c->backMainSound = main_;
    c->forest = Clip("forest", 8);
    c->addCoin = Clip("coin", 0.3);
    return c;
  }
  // Rounds to the nearest whole frame at 60 frames a second: 1.1 seconds is 66 frames.
  void Seconds(double s) { Step(int(s * 60 + 0.5)); }
  // Returns a reference into the loaded profile, so a test can flip a switch there without going
  // through the controller.
  SettingData& Settings() { return SaveController::LoadedSaveData().GetSettingData(); }

  engine::AudioClip main_ = Clip("main", 8), level15_ = Clip("level15", 8);
};

TEST_F(SoundControllerTest, EffectsTakeTheFreeSourceAndNeverCutEachOther) {
  SoundController* c = MakeController();
  Step();
  AudioSource* fx = c->EffectsSource.Get();
  AudioSource* backup = c->BackUpEffectSource.Get();
  // The first effect takes the main source. The second finds it busy and goes to the back-up, so
  // neither cuts the other.
  c->Play(Clip("one", 1));
  c->Play(Clip("two", 1));
  EXPECT_EQ(fx->OneShotsPlaying(), 1);
  EXPECT_EQ(backup->OneShotsPlaying(), 1);
  c->Play(Clip("three", 1), false, 0.5f, 1.25f);  // both busy: the back-up again, overlapping
  EXPECT_EQ(fx->OneShotsPlaying(), 1);
  EXPECT_EQ(backup->OneShotsPlaying(), 2);
  // Volume and pitch belong to the whole source, so they are read from the back-up, where the
  // third effect went.
  EXPECT_FLOAT_EQ(backup->volume, 0.5f);
  EXPECT_FLOAT_EQ(backup->pitch, 1.25f);
  // Outlasts the one-second effects, which makes the main source free again for the coin.
  Seconds(1.1);
  EXPECT_FALSE(fx->IsPlaying());
  c->PlayAddCoin();
  EXPECT_EQ(fx->OneShotsPlaying(), 1);
  EXPECT_FLOAT_EQ(fx->volume, 0.35f);
  // Lets the 0.3 second coin run out, so that the silence checked below comes from the switch.
  Seconds(0.5);

  // Effects off: nothing plays, and the music is not touched either.
  Settings().isSfxOn = false;
  c->PlayWinSound();
  EXPECT_FALSE(fx->IsPlaying());
  EXPECT_FALSE(backup->IsPlaying());
  // The win sound normally pauses the music. With effects off the call must leave before it does
  // that, or the music would stop for a jingle nobody hears.
  EXPECT_TRUE(c->MusicSource.Get()->IsPlaying());
}

TEST_F(SoundControllerTest, JinglePausesTheMusicWhichFadesBackInFromWhereItWasAfterThreeSeconds) {
  SoundController* c = MakeController();
  Step();
  AudioSource* music = c->MusicSource.Get();
  ASSERT_TRUE(music->IsPlaying());
  EXPECT_FLOAT_EQ(music->volume, 0.25f);
  // Moves the music away from its beginning, so that resuming from the same place can be told from
  // starting over.
  Seconds(1);
  const double pausedAt = music->Time();
  c->PlayWinSound();
  EXPECT_EQ(c->EffectsSource.Get()->OneShotsPlaying(), 1);
  EXPECT_TRUE(music->IsPaused());
  // The win clip is 1.5 seconds long, yet the music is still paused at 2.9: the pause has its own
  // length of three seconds and does not follow the clip.
  Seconds(2.9);
  EXPECT_TRUE(music->IsPaused());
  EXPECT_NEAR(music->Time(), pausedAt, 1e-6);
  // Now 3.05 seconds after the jingle, so the fade has only just begun and the volume is still
  // near 0.
  Seconds(0.15);
  EXPECT_FALSE(music->IsPaused());
  EXPECT_LT(music->volume, 0.05f);  // from silence
  EXPECT_NEAR(music->Time(), pausedAt, 0.15);
  Seconds(0.5);
  // Wide bounds on purpose: the fade must be under way but not finished, without tying the test to
  // the exact curve.
  EXPECT_GT(music->volume, 0.05f);  // on the way up (the tweens' default ease)
  EXPECT_LT(music->volume, 0.24f);
  Seconds(0.6);
  // About 1.15 seconds after the music resumed, the fade is over and the usual 0.25 is reached
  // exactly.
  EXPECT_FLOAT_EQ(music->volume, 0.25f);
  EXPECT_TRUE(music->IsPlaying());
}

// One start of the controller: the saved state it finds, the level event sent afterwards if there
// is one, and the track expected to be loaded.
struct TrackCase {
  const char* name;
  bool musicOn;
  int highestLevel;
  int newLevel;  // 0: no level starts
  const char* track;
  bool playing;
};

TEST_F(SoundControllerTest, TheLevelFifteenTrack) {
  // A highest level of 15 or more selects the special track at start, but not while music is off.
  // The event for level 15 itself starts that track even with music off, and the event for 16
  // leaves the current one alone.
  const TrackCase cases[] = {
      {"music on below 15", true, 3, 0, "main", true},
      {"reached 15 before", true, 15, 0, "level15", true},
      {"music off stays silent", false, 20, 0, "main", false},
      {"level 15 starts with music off", false, 14, 15, "level15", true},
      {"level 16 changes nothing", true, 3, 16, "main", true},
  };
  for (const TrackCase& t : cases) {
    SCOPED_TRACE(t.name);
    // The saved state is set before the controller exists, because the choice of track is made in
    // its first step.
    Settings().isBgmOn = t.musicOn;
    SaveController::highestLevel = t.highestLevel;
    SoundController* c = MakeController();
    Step();
    if (t.newLevel)
      EventSystemServiceStatic::DispatchAll(GameConstant::EVENT_BATCH_NAME::ON_NEW_LEVEL,
                                            {std::any(t.newLevel)});
    AudioSource* music = c->MusicSource.Get();
    EXPECT_EQ(music->clip.Name(), t.track);
    EXPECT_EQ(music->IsPlaying(), t.playing);
    // Destroyed and stepped, so that the next row starts without this controller and the event
    // reaches just the new one.
    engine::Destroy(c->gameObject());
    Step();
  }
}

TEST_F(SoundControllerTest, SwitchesActAtOnceAndAreKeptOverARestart) {
  MakeController()->gameObject();
  // Quitting saves the profile through this component, so it has to be in the scene for the
  // restart part below.
  Make("SaveController")->AddComponent<SaveController>();
  Step();
  SoundController* c = SoundController::Instance();
  AudioSource* music = c->MusicSource.Get();
  c->SwitchBGM();
  EXPECT_FALSE(SoundController::isBGMOn());
  EXPECT_FALSE(music->IsPlaying());
  c->SwitchSFX();
  c->Play(Clip("tap", 0.2));
  EXPECT_FALSE(c->EffectsSource.Get()->IsPlaying());

  engine_->SendApplicationQuit();  // the profile is saved on the way out
  // Drops the profile from memory, so the next read comes from what was saved and not from values
  // still loaded.
  SaveController::UnloadProfile();
  EXPECT_FALSE(SoundController::isBGMOn());
  EXPECT_FALSE(SoundController::isSFXOn());

  c->SwitchBGM();
  EXPECT_TRUE(music->IsPlaying());
  c->SwitchSFX();
  c->Play(Clip("tap", 0.2));
  EXPECT_TRUE(c->EffectsSource.Get()->IsPlaying());
  // Lets the 0.2 second tap end, so that it cannot be mistaken for an effect played while muted.
  Seconds(0.3);

  // The city mutes both; back from it, the player's own switches return (effects were off).
  c->SwitchSFX();
  // At this point music is on and effects are off. Mute has to remember that pair; if the second
  // call stored the switches again, it would remember both as off and UnMute would return silence.
  c->Mute();
  c->Mute();  // a second mute keeps the first choice
  EXPECT_FALSE(music->IsPlaying());
  c->PlayWinSound();
  EXPECT_FALSE(c->EffectsSource.Get()->IsPlaying());
  c->UnMute();
  EXPECT_FALSE(SoundController::isSFXOn());
  EXPECT_TRUE(SoundController::isBGMOn());
  EXPECT_TRUE(music->IsPlaying());
  c->SwitchSFX();
  c->Play(Clip("tap", 0.2));
  EXPECT_TRUE(c->EffectsSource.Get()->IsPlaying());

  // A run killed inside the city (muted, saved) starts the next one with the player's switches.
  c->SwitchBGM();  // music off, effects on
  // Saved while muted, so the stored profile holds both the muted state and the player's own
  // choice.
  c->Mute();
  SaveController::Save();
  SaveController::UnloadProfile();
  EXPECT_FALSE(SoundController::isBGMOn());
  EXPECT_TRUE(SoundController::isSFXOn());
  // Loading undoes the mute and clears its mark, so a later Mute stores a fresh choice.
  EXPECT_FALSE(SaveController::LoadedSaveData().GetSettingData().isMuted);
}

TEST_F(SoundControllerTest, TrackChangesFadeOutFirstAndTheForestTrackReturnsToTheRightOne) {
  SoundController* c = MakeController();
  Step();
  AudioSource* music = c->MusicSource.Get();
  // The old track fades out over about a second and is swapped only then. At 0.5 seconds "main" is
  // still loaded and quieter; at 1.05 "next" is playing at the full 0.25, with no fade-in.
  c->PlayBGM(Clip("next", 4));
  Seconds(0.5);
  EXPECT_GT(music->volume, 0.01f);
  EXPECT_LT(music->volume, 0.2f);
  EXPECT_EQ(music->clip.Name(), "main");
  Seconds(0.55);
  EXPECT_EQ(music->clip.Name(), "next");
  EXPECT_FLOAT_EQ(music->volume, 0.25f);
  EXPECT_TRUE(music->IsPlaying());

  // The forest track, unlike PlayBGM, replaces the clip within the call, with no fade to wait for.
  c->PlayForestBGM();
  EXPECT_EQ(music->clip.Name(), "forest");
  c->StopForestBGM();
  EXPECT_EQ(music->clip.Name(), "main");
  // The track to return to is chosen when the forest ends, from the highest level at that moment.
  // It is 1 the first time, giving "main", and 15 the second, giving "level15".
  SaveController::highestLevel = 15;
  c->PlayForestBGM();
  c->StopForestBGM();
  EXPECT_EQ(music->clip.Name(), "level15");

  // A newer controller (the next screen's) replaces this one.
  SoundController* next = MakeController();
  // In its first step the new controller becomes the instance and the old one is removed, leaving
  // a single one in the scene.
  Step();
  EXPECT_EQ(SoundController::Instance(), next);
  EXPECT_EQ(engine::FindObjectsOfType<SoundController>().size(), 1u);
}

// The click goes through the sound library and not through the controller, which is why the
// player's effects switch has no say in it.
TEST_F(SoundControllerTest, ClickSoundPlaysByNameOnTheEffectsGroupWhateverTheSwitchesAndPause) {
  auto* click = Make("Button")->AddComponent<ButtonClickSound>();
  engine::PointerEventData data;
  engine::Log::ClearRecent();
  click->OnUIPointerClick(data);  // before the catalogue: an error and nothing heard
  EXPECT_TRUE(
      engine::Log::Contains("LocalizationManager: storage is not initialized!", engine::LogLevel::Error));

  auto storage = std::make_unique<TestClipStorage>();
  // Stored in lower case while the button asks for "Button_tap", so the case-blind lookup is
  // needed for the click to be found.
  storage->AddSound(Clip("button_tap", 0.1), storage->nonlanguage_sounds);
  storage->AddSound(Clip("pop", 0.1), storage->nonlanguage_sounds);
  Lumaroo::Audio::LocalizationManager::storage = std::move(storage);
  Settings().isSfxOn = false;
  // Pauses the listener for ordinary sounds. The click's source ignores that pause, and its
  // position moving past 0 below proves it is really running.
  AudioControllerBase::Pause(true);
  click->OnUIPointerClick(data);
  auto* fx = AudioControllerBase::GetGroup(0);
  auto playing = fx->GetPlaying("Button_tap");
  ASSERT_NE(playing, nullptr);
  AudioSource* source = playing->stream.lock()->GetSource();
  EXPECT_TRUE(source->ignoreListenerPause);
  EXPECT_FLOAT_EQ(source->volume, 0.8f);
  Step(3);
  EXPECT_GT(source->Time(), 0.0);  // heard through the listener pause

  click->_soundName = "pop";
  click->OnUIPointerClick(data);
  // The button's own name is copied into the static when clicked. A static outlives the test, so
  // the last line puts the default name back.
  EXPECT_EQ(ButtonClickSound::_sound, "pop");
  EXPECT_NE(fx->GetPlaying("pop"), nullptr);
  AudioControllerBase::Pause(false);
  ButtonClickSound::_sound = "Button_tap";
}

}  // namespace
