/*
 * Turns clips or clip names into an AudioHandler and owns the groups that the handler later plays
 * in. The groups live in one static list that EnsureStarted fills on first use, and the position
 * in that list is the group's index. Play only prepares a request; nothing sounds until the
 * handler's Start asks GetGroup for its group. A reset registered with the engine empties the
 * list, so the next use builds it anew.
 */
#include "audio/AudioControllerBase.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "audio/AudioStreamContainer.h"
#include "audio/AwakeStaticAttribute.h"
#include "audio/ButtonClickSound.h"
#include "audio/LocalizationManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticResets.h"
#include "platform/sound/AudioSystem.h"

namespace Lumaroo::Audio {
namespace {

std::vector<std::unique_ptr<AudioStreamContainer>>& Groups() {
  static std::vector<std::unique_ptr<AudioStreamContainer>> groups;
  return groups;
}

// Indexed by StreamGroup, so the order must stay FX, VOICE, MUSIC. Only the music group is solo
// and survives Release(true).
constexpr AudioGroupSettings kSettings[] = {
    {.isMusicLike = false, .isSoloGroup = false, .volume_multiplier = 0.8f},
    {.isMusicLike = false, .isSoloGroup = false, .volume_multiplier = 1.0f},
    {.isMusicLike = true, .isSoloGroup = true, .volume_multiplier = 0.3f},
};

// A new run in the same process starts without groups or catalogue, as the game does.
const bool kReset = engine::StaticResets::Add("Lumaroo::Audio", [] {
  AudioControllerBase::Reset();
  LocalizationManager::storage.reset();
  AwakeStaticAttribute::ResetDone();
  ButtonClickSound::_sound = "Button_tap";
});

// Null while no engine is running; callers then skip the listener pause.
engine::AudioSystem* System() {
  engine::Engine* e = engine::Engine::TryCurrent();
  return e ? &e->System<engine::AudioSystem>() : nullptr;
}

}  // namespace

void AudioControllerBase::EnsureStarted() {
  auto& groups = Groups();
  if (!groups.empty()) return;
  // Making the groups also lifts a listener pause that is still set.
  if (engine::AudioSystem* system = System()) system->SetPaused(false);
  for (int i = 0; i < 3; ++i)
    groups.push_back(
        std::make_unique<AudioStreamContainer>(AudioGroupSettings::GetDefaultNameGroup(i), kSettings[i]));
}

void AudioControllerBase::Reset() {
  // Streams keep a plain pointer to their container, so the groups are emptied while all of them
  // still exist.
  for (auto& g : Groups()) g->elements.clear();
  Groups().clear();
}

AudioStreamContainer* AudioControllerBase::GetGroup(int index) {
  EnsureStarted();
  auto& groups = Groups();
  if (index < 0 || index >= static_cast<int>(groups.size())) return nullptr;
  return groups[index].get();
}

void AudioControllerBase::LogMessage(const std::string& msg, bool error) {
  if (error) engine::Log::Error("AudioController: {}", msg);
}

AudioHandler AudioControllerBase::Play(const std::vector<engine::AudioClip>& clips) {
  EnsureStarted();
  AudioHandler handler;
  if (clips.empty()) {
    LogMessage("ArgumentNull - AudioClips can not be empty!", true);
    return handler;
  }
  handler.audio_clips = clips;
  return handler;
}

AudioHandler AudioControllerBase::Play(const std::vector<std::string>& sound) {
  EnsureStarted();
  AudioHandler handler;
  if (sound.empty()) {
    LogMessage("ArgumentNull - Audio clip names can not be empty!", true);
    return handler;
  }
  // A single name sets no intervals, so Start can play it directly on the source. The "||" form is
  // not recognised here: a lone entry is looked up as a clip name.
  if (sound.size() == 1) {
    if (engine::AudioClip clip = LocalizationManager::GetSound(sound.front()))
      handler.audio_clips.push_back(clip);
    return handler;
  }
  std::vector<engine::AudioClip> clips;
  std::vector<float> intervals;
  float pending = 0;
  for (const std::string& entry : sound) {
    // Pauses add up until a clip is found. With both clips known, {"||0.5", "a", "||1", "||0.25",
    // "b", "||2"} gives the intervals {0.5, 1.25, 2}; if "b" is unknown, the result is clip "a"
    // with {0.5, 3.25}.
    if (entry.rfind("||", 0) == 0) {
      try {
        pending += std::stof(entry.substr(2));
      } catch (const std::exception&) {
        // An unreadable number adds no pause and the rest of the queue still plays.
        LogMessage("bad pause '" + entry + "' in a queue", true);
      }
      continue;
    }
    engine::Log::Info("go to find sound");
    engine::AudioClip clip = LocalizationManager::GetSound(entry);
    engine::Log::Info("____{}", clip.Name());
    if (!clip) continue;  // its pauses carry over to the next clip
    clips.push_back(clip);
    intervals.push_back(pending);
    pending = 0;
  }
  // This makes the intervals one longer than the clips, which AudioSequenceStream takes as a pause
  // after the last clip.
  if (pending > 0) intervals.push_back(pending);
  if (clips.empty()) {
    LogMessage("No sound was found for a queue! Sound Names: " + nlohmann::json(sound).dump(), true);
    return handler;
  }
  handler.audio_clips = std::move(clips);
  // Set even if just one clip was found, so its pauses are kept and Start plays it as a sequence.
  handler.intervals = std::move(intervals);
  return handler;
}

void AudioControllerBase::Pause(bool paused) {
  if (engine::AudioSystem* system = System()) system->SetPaused(paused);
}

void AudioControllerBase::Release(bool leave_music) {
  EnsureStarted();
  for (auto& g : Groups())
    if (!leave_music || !g->IsMusicLike()) g->Release();
}

}  // namespace Lumaroo::Audio
