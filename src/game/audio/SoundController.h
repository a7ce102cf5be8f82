#pragma once
// The game's music and effects player on three audio sources (music, effects, back-up effects),
// honouring the profile's music and effects switches; the win and lose jingles pause the music
// for 3 s. Screens reach it through SoundController::Instance(); the newest instance wins.
#include "framework/Singleton.h"
#include "platform/engine/Ref.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/AudioSource.h"
#include "platform/tween/Tween.h"

class SoundController : public Singleton<SoundController> {
 public:
  engine::Ref<engine::AudioSource> EffectsSource;
  engine::Ref<engine::AudioSource> BackUpEffectSource;
  engine::Ref<engine::AudioSource> MusicSource;
  float maximuBGMVolume = 0.25f;
  engine::AudioClip winSound, loseSound, dieSound, buttonSound, bombSound, stickSound, brokeKeySound;
  engine::AudioClip addCoin, showProgressSkin, addProgressSkin, unlockSkinSound;
  engine::AudioClip unlockNewMode;

  // The profile's switches.
  static bool isSFXOn();
  static bool isBGMOn();

  // Plays `clip` once on the free effects source; nothing while effects are off. With `pauseBGM`
  // the music pauses and fades back in 3 s later (game time).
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
  void PlayAddCoin() { Play(addCoin, false, 0.35f); }

  void OnSingletonDestroy() override;

 private:
  engine::Tween resumeBgm_;
};
