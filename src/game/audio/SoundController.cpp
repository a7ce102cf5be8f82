/*
 * Plays effects and background music through engine sources set on the component, guided by the
 * two switches in the saved settings. Effects use one main source with a backup for when it is
 * busy, and may pause the music, which a delayed call then brings back with a fade. Music changes
 * fade the old clip out before the new one starts. Both kinds of fade share one tween handle,
 * which is killed before another fade begins so that two never drive the volume together. Reaching
 * level 15 switches the music to its own clip.
 */
#include "audio/SoundController.h"

#include "framework/DelayFunctionHelper.h"
#include "framework/EventSystemServiceStatic.h"
#include "framework/GameConstant.h"
#include "persistence/SaveController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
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
                             .Field("bgmLevel15", &SoundController::bgmLevel15)
                             .Field("addCoin", &SoundController::addCoin)
                             .Field("showProgressSkin", &SoundController::showProgressSkin)
                             .Field("addProgressSkin", &SoundController::addProgressSkin)
                             .Field("forest", &SoundController::forest)
                             .Field("water", &SoundController::water)
                             .Field("plantTree", &SoundController::plantTree)
                             .Field("completeCheckmark", &SoundController::completeCheckmark)
                             .Field("backMainSound", &SoundController::backMainSound)
                             .Field("confetti", &SoundController::confetti)
                             .Field("firstVideo", &SoundController::firstVideo)
                             .Field("firstZudeDozAppears", &SoundController::firstZudeDozAppears)
                             .Field("unlockSkinSound", &SoundController::unlockSkinSound)
                             .Field("unlockNewMode", &SoundController::unlockNewMode)
                             .Field("keyComplete", &SoundController::keyComplete)
                             .Register();

// Gives a reference, so flipping a switch through it changes the loaded save data itself.
SettingData& Settings() { return SaveController::LoadedSaveData().GetSettingData(); }
constexpr int kLevel15 = 15;
}  // namespace

bool SoundController::isSFXOn() { return Settings().isSfxOn; }
bool SoundController::isBGMOn() { return Settings().isBgmOn; }

// The helper must exist before an effect asks to pause the music; without it Play() leaves the
// music running.
void SoundController::OnInstanceAwake() { delay_ = gameObject()->AddComponent<DelayFunctionHelper>(); }

void SoundController::Start() {
  // Covers a music source that is already playing when the scene starts.
  if (!isBGMOn()) StopBGM();
  EventSystemServiceStatic::AddListener(this, GameConstant::EVENT_BATCH_NAME::ON_NEW_LEVEL,
                                        &SoundController::OnNewLevel);
  CheckLevelToPlayBGM();
}

// Undoes what Start() registered. The fade is killed too, since its completion callback captures
// this object.
void SoundController::OnSingletonDestroy() {
  EventSystemServiceStatic::RemoveListener(this, GameConstant::EVENT_BATCH_NAME::ON_NEW_LEVEL,
                                           &SoundController::OnNewLevel);
  musicFade_.Kill();
}

void SoundController::CheckLevelToPlayBGM() {
  if (!isBGMOn()) return;
  engine::AudioSource* music = MusicSource.Get();
  if (!music) return;
  // Below level 15 the source keeps the clip it already has; a save at 15 or higher starts
  // straight on the level 15 music.
  if (SaveController::highestLevel >= kLevel15) music->clip = bgmLevel15;
  music->volume = maximuBGMVolume;
  music->Play();
}

void SoundController::Play(const engine::AudioClip& clip, bool pauseBGM, float volume, float pitch) {
  // Comes before the music is touched, so with effects off a request to pause the music does not
  // interrupt it.
  if (!isSFXOn()) return;
  engine::AudioSource* source = EffectsSource.Get();
  // The backup is taken when the main source is missing or busy, so the new volume and pitch do
  // not alter a sound still playing there. Without a backup the busy main source is used anyway.
  if (!source || source->IsPlaying()) {
    if (engine::AudioSource* backup = BackUpEffectSource.Get()) source = backup;
  }
  if (source && clip) {
    source->volume = volume;
    source->pitch = pitch;
    source->PlayOneShot(clip);
  }
  if (!pauseBGM) return;
  engine::AudioSource* music = MusicSource.Get();
  DelayFunctionHelper* delay = delay_.Get();
  if (!music || !delay) return;
  // The pause happens even if the effect had no clip or source to play; it depends only on the
  // music source and the delay helper.
  music->Pause();
  delay->delayFunction(
      [this] {
        // Looked up again because the source may have been destroyed during the delay.
        engine::AudioSource* m = MusicSource.Get();
        if (!m) return;
        m->UnPause();
        // Starts from silence so the music swells back to its normal maximum instead of jumping
        // in.
        m->volume = 0;
        musicFade_.Kill();
        musicFade_ = engine::Tweens::Volume(m, maximuBGMVolume, BGM_FADE_SECONDS).SetTarget(this);
      },
      BGM_RESUME_DELAY);
}

// Swaps the music clip, either at once or after fading the current one to silence. The swap itself
// is one lambda used by both paths.
void SoundController::PlayBGM(const engine::AudioClip& clip, bool skipFade) {
  engine::AudioSource* music = MusicSource.Get();
  if (!music) return;
  // Captures the clip by value because it may run after this call has returned.
  auto change = [this, clip] {
    engine::AudioSource* m = MusicSource.Get();
    if (!m) return;
    // The fade has left the volume at 0, so it is restored before the new clip plays.
    m->volume = maximuBGMVolume;
    m->clip = clip;
    // The switch is read when the swap happens, so turning music off during the fade is respected.
    // The clip is set either way, ready for when music is turned on again.
    if (isBGMOn()) m->Play();
  };
  // Also needed for the immediate path, where a running fade would keep lowering the volume of the
  // new clip.
  musicFade_.Kill();
  if (skipFade) {
    change();
    return;
  }
  musicFade_ = engine::Tweens::Volume(music, 0, BGM_FADE_SECONDS).SetTarget(this).OnComplete(change);
}

// Starts whatever clip the source holds and does not look at the music switch; SwitchBGM() and
// UnMute() check it before calling.
void SoundController::PlayBGM() {
  if (engine::AudioSource* music = MusicSource.Get()) music->Play();
}

void SoundController::StopBGM() {
  if (engine::AudioSource* music = MusicSource.Get()) music->Stop();
}

void SoundController::PlayMusic(const engine::AudioClip& clip) {
  engine::AudioSource* music = MusicSource.Get();
  if (!music) return;
  music->clip = clip;
  music->Play();
}

void SoundController::PlayForestBGM() { PlayMusic(forest); }

void SoundController::StopForestBGM() {
  // For whole levels this is the same border as "at least 15": 14 returns to the main music, 15 to
  // the level 15 music.
  PlayMusic(SaveController::highestLevel > kLevel15 - 1 ? bgmLevel15 : backMainSound);
}

void SoundController::SwitchSFX() { Settings().isSfxOn = !Settings().isSfxOn; }

void SoundController::SwitchBGM() {
  Settings().isBgmOn = !Settings().isBgmOn;
  // Reads the switch after the flip, so the music follows the new state.
  if (isBGMOn())
    PlayBGM();
  else
    StopBGM();
}

void SoundController::Mute() {
  StopBGM();
  Settings().BeginMute();
}

// The player's own switches come back (turning both on would override a player who had the
// music off); without a mute before, both go on.
void SoundController::UnMute() {
  // Taken as a reference, so the assignments below change the saved switches and the last check
  // sees their restored values.
  SettingData& settings = Settings();
  if (!settings.EndMute()) settings.isBgmOn = settings.isSfxOn = true;
  if (settings.isBgmOn) PlayBGM();
}

void SoundController::OnNewLevel(int level) {
  // Only the event for level 15 itself changes the clip; at later levels the music is already the
  // right one or was chosen in CheckLevelToPlayBGM().
  if (level != kLevel15) return;
  engine::AudioSource* music = MusicSource.Get();
  if (!music) return;
  music->clip = bgmLevel15;
  music->Play();
}
