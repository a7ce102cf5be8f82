#pragma once
// A sound of several clips with pauses before them, played one after another on one stream by a
// routine on the library's agent; the stream completes after the last clip (and a trailing
// pause), or the sequence starts over when it loops.
#include <memory>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/sound/AudioClip.h"

namespace Lumaroo::Audio {

class AudioStream;

class AudioSequenceStream : public std::enable_shared_from_this<AudioSequenceStream> {
 public:
  AudioSequenceStream(std::weak_ptr<AudioStream> stream, std::vector<engine::AudioClip> clips,
                      std::vector<float> intervals, bool loop, float pitch);

  std::weak_ptr<AudioStream> stream;
  std::vector<engine::AudioClip> clips;
  std::vector<float> intervals;  // intervals[i]: seconds before clip i; one more after the last
  float length = 0;              // seconds
  bool loop = false;
  size_t index = 0;
  bool delayNow = true;

  void Start();
  void Stop();

  // Sum over the clips of length / |pitch| + the pause before + one frame, plus a trailing pause.
  static float FullLength(const std::vector<engine::AudioClip>& clips, const std::vector<float>& intervals,
                          float pitch);

 private:
  static engine::Coroutine Run(std::shared_ptr<AudioSequenceStream> self);
  engine::CoroutineHandle routine_;
};

}  // namespace Lumaroo::Audio
