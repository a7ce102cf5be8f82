#include "audio/SoundController.h"

#include "persistence/SaveController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/tween/Tweens.h"

namespace {
const bool kRegistered = engine::ComponentType<SoundController>("SoundController")
                             .Field("dontDestroyOnLoad", &SoundController::dontDestroyOnLoad)
                             .Field("EffectsSource", &SoundController::EffectsSource)
                             .Field("BackUpEffectSource", &SoundController::BackUpEffectSource)
                             .Field("MusicSource", &SoundController::MusicSource)
                             .Field("maximuBGMVolume", &SoundController::maximuBGMVolume)
                             .Field("winSound", &SoundController::winSound)
                             .Field("loseSound", &SoundController::loseSound)
                             .Field("dieSound", &SoundController::dieSound)
                             .Field("buttonSound", &SoundController::buttonSound)
                             .Field("bombSound", &SoundController::bombSound)
                             .Field("stickSound", &SoundController::stickSound)
                             .Field("brokeKeySound", &SoundController::brokeKeySound)
                             .Field("addCoin", &SoundController::addCoin)
                             .Field("showProgressSkin", &SoundController::showProgressSkin)
                             .Field("addProgressSkin", &SoundController::addProgressSkin)
                             .Field("unlockSkinSound", &SoundController::unlockSkinSound)
                             .Field("unlockNewMode", &SoundController::unlockNewMode)
                             .Register();
}  // namespace

bool SoundController::isSFXOn() { return SaveController::LoadedSaveData().GetSettingData().isSfxOn; }
bool SoundController::isBGMOn() { return SaveController::LoadedSaveData().GetSettingData().isBgmOn; }

void SoundController::Play(const engine::AudioClip& clip, bool pauseBGM, float volume, float pitch) {
  if (!isSFXOn()) return;
  engine::AudioSource* source = EffectsSource.Get();
  if (!source || source->IsPlaying()) {
    if (engine::AudioSource* backup = BackUpEffectSource.Get()) source = backup;
  }
  if (source && clip.IsValid()) {
    source->volume = volume;
    source->pitch = pitch;
    source->PlayOneShot(clip);
  }
  if (pauseBGM) {
    if (engine::AudioSource* music = MusicSource.Get()) {
      music->Pause();
      resumeBgm_.Kill();
      resumeBgm_ = engine::Tweens::DelayedCall(3.f, [ref = MusicSource, max = maximuBGMVolume] {
        engine::AudioSource* m = ref.Get();
        if (!m) return;
        m->UnPause();
        m->volume = 0;
        engine::Tweens::Volume(m, max, 1.f);
      }, this);
    }
  }
}

void SoundController::OnSingletonDestroy() { resumeBgm_.Kill(); }
