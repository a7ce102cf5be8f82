#pragma once
// The sound library's entry: requests from clips or clip names, the listener pause, releasing
// groups, and the three groups themselves, made on first use and kept for the whole run.
#include <string>
#include <vector>

#include "audio/AudioHandler.h"
#include "platform/sound/AudioClip.h"

namespace Lumaroo::Audio {

class AudioStreamContainer;

class AudioControllerBase {
 public:
  static AudioHandler Play(const std::vector<engine::AudioClip>& clips);
  // One name: that clip. Several: a sequence where an entry "||s" adds a pause of s seconds
  // before the next clip found (or after the last).
  static AudioHandler Play(const std::vector<std::string>& sound);
  // Pauses or resumes all output except sounds that ignore the listener pause.
  static void Pause(bool paused);
  // Stops every group, or every group that is not music-like.
  static void Release(bool leave_music = false);
  static void ReleaseLeaveMusic() { Release(true); }
  // The group of that index (StreamGroup), making the groups on first use; null when out of range.
  static AudioStreamContainer* GetGroup(int index);
  static bool IsValidPlay() { return true; }
  // Errors only: "AudioController: " + msg.
  static void LogMessage(const std::string& msg, bool error);

  // Forgets the groups so the next use makes them again (a new engine; tests).
  static void Reset();

 private:
  static void EnsureStarted();
};

}  // namespace Lumaroo::Audio
