// The shipped screens' music and effects: the track each screen starts, and the clips the win,
// lose, death, bomb, coin, button and unlock callers play, all from the sound recipes.
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "audio/SoundController.h"
#include "character/Player.h"
#include "hazards/Bomb.h"
#include "platform/engine/ObjectSearch.h"
#include "platform/engine/Resources.h"
#include "platform/sound/AudioSource.h"
#include "platform/ui/Button.h"
#include "screens/PopupAsk.h"
#include "screens/PopupUnlockNewMode.h"
#include "screens/PopupWin.h"
#include "session/GameController.h"
#include "widgets/ButtonSound.h"

namespace {

class ScreenSoundsTest : public level_test::GuiFixture {
 protected:
  // Loads a scene and runs three frames so its objects can start before the controller is fetched.
  // A failed load is recorded but does not stop the test, so callers check the returned pointer
  // before using it.
  SoundController* Open(const char* scene) {
    EXPECT_NE(engine_->Scenes().LoadScene(scene), nullptr) << scene;
    Step(3);
    SoundController* sound = SoundController::Instance();
    EXPECT_NE(sound, nullptr) << scene;
    return sound;
  }
  // The clip an effect channel started last, whichever channel took it.
  static std::string LastEffect(SoundController* sound) {
    engine::AudioSource* fx = sound->EffectsSource.Get();
    engine::AudioSource* backup = sound->BackUpEffectSource.Get();
    // The back-up channel counts when it is playing, has a named clip and carries at least as many
    // one-shots as the main one. With one on each the back-up wins; with two on the main channel
    // and one on the back-up the main one does.
    return backup->IsPlaying() && !backup->LastOneShotName().empty() &&
                   backup->OneShotsPlaying() >= fx->OneShotsPlaying()
               ? backup->LastOneShotName()
               : fx->LastOneShotName();
  }
  // A reference into the loaded profile, so a test can change a setting before it opens a scene.
  SettingData& Settings() { return SaveController::LoadedSaveData().GetSettingData(); }
};

TEST_F(ScreenSoundsTest, EachScreenStartsItsTrackAndLevelFifteenOnHasItsOwn) {
  struct Case {
    const char* scene;
    int highestLevel;
    bool musicOn;
    const char* track;
    bool playing;
  };
  // Levels 1 and 3 give a scene its ordinary track, while 15 and 20 give the later one, on the
  // main menu as well. The last row has music switched off: the track is still assigned but must
  // not play.
  const Case cases[] = {
      {"Main Menu", 1, true, "music_menu", true}, {"GUI", 1, true, "music_level", true},
      {"GUI", 15, true, "music_level15", true},   {"Main Menu", 20, true, "music_level15", true},
      {"GUI", 3, false, "music_level", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " from level " + std::to_string(c.highestLevel));
    // Level and music switch are set before the scene opens, because the track is chosen while the
    // scene starts.
    SaveController::SetHighestLevel(c.highestLevel);
    Settings().isBgmOn = c.musicOn;
    SoundController* sound = Open(c.scene);
    ASSERT_NE(sound, nullptr);
    engine::AudioSource* music = sound->MusicSource.Get();
    EXPECT_EQ(music->clip.Name(), c.track);
    // A clip can carry the right name without usable sound, so validity is checked apart from the
    // name.
    EXPECT_TRUE(music->clip.IsValid());
    EXPECT_EQ(music->IsPlaying(), c.playing);
    EXPECT_TRUE(music->loop);
  }
}

TEST_F(ScreenSoundsTest, EveryCallerOnTheGameplayScreenIsHeard) {
  SoundController* sound = Open("GUI");
  ASSERT_NE(sound, nullptr);
  Step(60 * 3);
  // Checks every clip in this list for real sound data, including those that none of the callers
  // below plays.
  for (const engine::AudioClip* clip : {&sound->winSound,
                                        &sound->loseSound,
                                        &sound->dieSound,
                                        &sound->buttonSound,
                                        &sound->bombSound,
                                        &sound->stickSound,
                                        &sound->brokeKeySound,
                                        &sound->bgmLevel15,
                                        &sound->addCoin,
                                        &sound->showProgressSkin,
                                        &sound->addProgressSkin,
                                        &sound->forest,
                                        &sound->water,
                                        &sound->plantTree,
                                        &sound->completeCheckmark,
                                        &sound->backMainSound,
                                        &sound->confetti,
                                        &sound->firstVideo,
                                        &sound->firstZudeDozAppears,
                                        &sound->unlockSkinSound,
                                        &sound->unlockNewMode,
                                        &sound->keyComplete})
    EXPECT_TRUE(clip->IsValid() && clip->Length() > 0) << clip->Name();

  GameController* game = GameController::Find();
  ASSERT_NE(game, nullptr);
  struct Caller {
    const char* name;
    std::function<void()> act;
    const char* clip;
  };
  // The rows run in this order on one scene, and some lean on the row before. The lose screen row
  // triggers nothing itself: it lets frames pass after the character's death. The win row has to
  // restart the level first.
  const Caller callers[] = {
      {"a button",
       [&] {
         // Every button of the HUD carries the button sound; a new one is wired when it starts.
         for (const char* name : {"Home Button", "Restart Button", "Hint Button", "Fast Forward Button"}) {
           bool found = false;
           for (auto* b : engine::FindObjectsOfType<ButtonSound>(true))
             found |= b->gameObject()->Name() == name;
           EXPECT_TRUE(found) << name;
         }
         engine::GameObject* go = engine::Resources::Instantiate("Popups/PopupAsk");
         ASSERT_NE(go, nullptr);
         go->SetActive(true);
         // The popup's button gets its sound when it starts, so a press before this frame would be
         // silent.
         Step(1);
         go->GetComponent<PopupAsk>()->yesButton.Get()->Press();
       },
       "button_tap"},
      {"the character's death", [&] { engine::FindObjectOfType<Player>()->Die(); }, "die"},
      {"the lose screen", [&] { Step(70); }, "lose_sting"},
      {"a bomb",
       [&] {
         engine::GameObject* bomb = engine::Resources::Instantiate("Hazards/Bomb");
         ASSERT_NE(bomb, nullptr);
         bomb->GetComponent<Bomb>()->Explode();
       },
       "bomb_explosion"},
      {"the win screen",
       [&] {
         // The character died a few rows earlier, so winning needs a fresh level and two seconds'
         // worth of frames, at 60 a second, to settle.
         game->RestartLevel(false);
         Step(60 * 2);
         game->Win(true);
         Step(90);
       },
       "win_jingle"},
      {"the coins", [&] { sound->PlayAddCoin(); }, "coin"},
      {"the mode unlock popup",
       [&] {
         // The ask popup serves only as a ready-made object to carry the unlock popup. It is
         // switched off before the component is added, so that Show is what brings it up.
         engine::GameObject* go = engine::Resources::Instantiate("Popups/PopupAsk");
         go->SetActive(false);
         go->AddComponent<PopupUnlockNewMode>()->Show(GameMode::TurnBase, 3);
       },
       "unlock"},
  };
  for (const Caller& c : callers) {
    SCOPED_TRACE(c.name);
    // The channels are free again first, so the caller's clip is the latest one.
    Step(60 * 4);
    // The result is read right after the action, so an action whose sound comes later has to step
    // its own frames, as the win row does.
    c.act();
    EXPECT_EQ(LastEffect(sound), c.clip);
  }
}

TEST_F(ScreenSoundsTest, EveryButtonOfTheHomeScreenIsHeard) {
  SoundController* sound = Open("Main Menu");
  ASSERT_NE(sound, nullptr);
  Step(60 * 3);
  // Its own buttons and those of the templates placed on it (city, tree, grid, shop, offers).
  engine::Button* shop = nullptr;
  // The count keeps the loop from passing on a scene where hardly any button was found.
  int buttons = 0;
  for (engine::Button* b : engine::FindObjectsOfType<engine::Button>(true)) {
    ++buttons;
    EXPECT_NE(b->gameObject()->GetComponent<ButtonSound>(), nullptr) << b->gameObject()->Name();
    if (b->gameObject()->Name() == "Shop Button") shop = b;
  }
  EXPECT_GT(buttons, 20);
  ASSERT_NE(shop, nullptr);
  // The wait lets earlier effects run out, so the tap is the latest clip when it is read.
  Step(60 * 4);
  shop->Press();
  EXPECT_EQ(LastEffect(sound), "button_tap");
}

}  // namespace
