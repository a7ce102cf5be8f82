#pragma once
// The game's music and effects player on three audio sources: music, and two effect channels so
// a second effect can start while the first still sounds. It honours the profile's music and
// effects switches, pauses the music under the win, lose and death jingles, plays the level-15
// track from level 15 on and the forest track under the tree panels. One per screen scene; the
// newest instance wins. Other components reach it through SoundController::Instance().
#include "framework/Singleton.h"
#include "platform/engine/Ref.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/AudioSource.h"
#include "platform/tween/Tween.h"

class DelayFunctionHelper;

class SoundController : public Singleton<SoundController> {
 public:
  static constexpr float BGM_RESUME_DELAY = 3.f;  // seconds, game time
  static constexpr float BGM_FADE_SECONDS = 1.f;

  engine::Ref<engine::AudioSource> EffectsSource;
  engine::Ref<engine::AudioSource> BackUpEffectSource;
  engine::Ref<engine::AudioSource> MusicSource;  // its clip is the scene's starting track
  float maximuBGMVolume = 0.25f;
  engine::AudioClip winSound, loseSound, dieSound, buttonSound, bombSound, stickSound, brokeKeySound;
  engine::AudioClip bgmLevel15;
  engine::AudioClip addCoin, showProgressSkin, addProgressSkin;
  engine::AudioClip forest, water, plantTree, completeCheckmark;
  engine::AudioClip backMainSound;
  engine::AudioClip confetti, firstVideo, firstZudeDozAppears, unlockSkinSound, unlockNewMode, keyComplete;

  // The profile's switches.
  static bool isSFXOn();
  static bool isBGMOn();

  // Plays `clip` once on the effects source, or on the back-up while the first one sounds;
  // nothing while effects are off. With `pauseBGM` the music pauses and fades back in 3 s later.
  void Play(const engine::AudioClip& clip, bool pauseBGM = false, float volume = 1, float pitch = 1);
  void PlayWinSound() { Play(winSound, true); }
  void PlayLoseSound() { Play(loseSound, true); }
  void PlayDieSound() { Play(dieSound, true); }
  void PlayButtonSound() { Play(buttonSound); }
  void PlayBombSound() { Play(bombSound); }
  void PlayStickSound() { Play(stickSound); }
  void PlayBrokeKeySound() { Play(brokeKeySound); }
  void PlayUnlockSkinSound() { Play(unlockSkinSound); }
  void PlayOpenProgressSkin() { Play(showProgressSkin); }
  void PlayAddPercentProgressSkin() { Play(addProgressSkin); }
  void PlayCheckMark() { Play(completeCheckmark); }
  void PlayWater() { Play(water); }
  void FirstZudeDoz() { Play(firstZudeDozAppears); }
  void PlantTree() { Play(plantTree); }
  void Confetti() { Play(confetti); }
  void FirstVideo() { Play(firstVideo); }
  void PlayAddCoin() { Play(addCoin, false, 0.35f); }

  // Changes the track: fades the music out over 1 s first unless `skipFade`; plays it when music is on.
  void PlayBGM(const engine::AudioClip& clip, bool skipFade = false);
  void PlayBGM();
  void StopBGM();
  void PlayMusic(const engine::AudioClip& clip);
  void PlayForestBGM();
  void StopForestBGM();
  void SwitchSFX();
  void SwitchBGM();
  void Mute();
  void UnMute();
  void OnNewLevel(int level);
  void CheckLevelToPlayBGM();

  void Start() override;

 protected:
  void OnInstanceAwake() override;
  void OnSingletonDestroy() override;

 private:
  engine::Tween musicFade_;
  engine::Ref<DelayFunctionHelper> delay_;
};
