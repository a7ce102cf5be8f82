/*
 * The setters fill in the request and Start turns it into a playing sound on a stream of the
 * chosen group. Once playingSound is set, group, pause handling and intervals are fixed, while
 * Volume and Loop are passed on to the running sound.
 */
#include "audio/AudioHandler.h"

#include "audio/AudioControllerBase.h"
#include "audio/AudioSequenceStream.h"
#include "audio/AudioStream.h"
#include "audio/AudioStreamContainer.h"
#include "audio/PlayingSound.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Lumaroo::Audio {

bool AudioHandler::ChangeableBeforeStart(const char* setting) const {
  if (!isSoundStarted()) return true;
  engine::Log::Warning("AudioController: Can't be changed {} after start", setting);
  return false;
}

AudioHandler& AudioHandler::Group(int index) {
  if (ChangeableBeforeStart("Group")) stream_group_id = index;
  return *this;
}

AudioHandler& AudioHandler::IgnorePause(bool b) {
  if (ChangeableBeforeStart("Ignore Pause")) ignore_pause = b;
  return *this;
}

AudioHandler& AudioHandler::Intervals(std::vector<float> seconds) {
  if (ChangeableBeforeStart("Intervals")) intervals = std::move(seconds);
  return *this;
}

AudioHandler& AudioHandler::Volume(float v) {
  if (isSoundStarted())
    playingSound->Volume(v);
  else
    volume = v;
  return *this;
}

AudioHandler& AudioHandler::Loop(bool b) {
  if (isSoundStarted())
    playingSound->Loop(b);
  else
    loop = b;
  return *this;
}

std::shared_ptr<PlayingSound> AudioHandler::Start(engine::AudioSource* source, float fade_time) {
  if (audio_clips.empty()) {
    // With nothing to play, both callbacks run at once, so a caller waiting for the end is still
    // told. playingSound stays null and the request remains changeable.
    if (complete_action) complete_action();
    if (stop_action) stop_action();
    return PlayingSound::None();
  }
  AudioStreamContainer* group = AudioControllerBase::GetGroup(stream_group_id);
  if (!group) {
    AudioControllerBase::LogMessage("no group " + std::to_string(stream_group_id), true);
    return PlayingSound::None();
  }
  // Must come before the new stream starts, or the release would stop the new sound too.
  if (group->Solo()) group->Release();
  std::shared_ptr<AudioStream> stream = source ? group->BindStream(source) : group->GetEmpty();
  // One clip with intervals also counts as a sequence, since only AudioSequenceStream waits out
  // pauses.
  const bool single = audio_clips.size() < 2 && !intervals;
  playingSound = stream->Play(*this, single, fade_time);
  // The stream has its own copy by now; dropping this one keeps a second Start from reporting
  // completion again. stop_action is kept.
  complete_action = nullptr;
  return playingSound;
}

float AudioHandler::CalculateFullLength() const {
  return AudioSequenceStream::FullLength(audio_clips, intervals.value_or(std::vector<float>{}), pitch);
}

}  // namespace Lumaroo::Audio
