#pragma once
// Stand-in for a video player component: "plays" a named clip for the clip's length in game time
// (or real time) and raises loopPointReached at the end, which is what the explanation screens
// wait for. It draws nothing; a panel that shows the clip reads Clip() and Time().
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"

namespace engine {

class VideoPlayer : public Component {
 public:
  // Content fields.
  std::string clip;             // clip name, shown by whoever draws the player
  float clipLengthSeconds = 0;  // a clip of length 0 ends on the first update
  bool isLooping = false;
  bool playOnAwake = false;
  bool useRealTime = false;  // unscaled frame time: keeps playing while the game is paused

  // Raised at the end of the clip, and at each wrap when looping.
  Delegate<VideoPlayer*> loopPointReached;

  // From the start when stopped, else resumes a paused clip.
  void Play();
  void Pause();
  // Back to the start; no end notification.
  void Stop();
  bool IsPlaying() const { return isPlaying_; }
  // Seconds into the clip.
  double Time() const { return time_; }
  void SetTime(double seconds);

  void Awake() override;
  void Update() override;

 private:
  bool isPlaying_ = false;
  double time_ = 0;
};

}  // namespace engine
