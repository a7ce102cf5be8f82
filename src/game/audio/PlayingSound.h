#pragma once
// The handle of a sound the library started. While the sound plays it reaches its stream (volume,
// loop, callbacks); once the sound has stopped it is inert, and callbacks added then run at once.
// A routine can wait on it (engine::WaitFor) until the sound ends.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Coroutine.h"

namespace Lumaroo::Audio {

class AudioStream;

class PlayingSound : public engine::CustomYield, public std::enable_shared_from_this<PlayingSound> {
 public:
  // A handle for the stream: playing when the stream is busy, subscribed to its stop.
  static std::shared_ptr<PlayingSound> For(const std::shared_ptr<AudioStream>& stream);
  // A handle that plays nothing.
  static std::shared_ptr<PlayingSound> None();

  std::weak_ptr<AudioStream> stream;
  bool isPlaying = false;
  bool allowWarnings = false;

  bool IsPlaying() const { return isPlaying; }
  PlayingSound& Volume(float v);  // negative counts as 1
  PlayingSound& Loop(bool b);
  PlayingSound& OnComplete(std::function<void()> action);
  PlayingSound& OnStop(std::function<void()> action);
  void Dispose();

  bool KeepWaiting() override { return isPlaying; }

 private:
  // The stream while playing; else logs the misuse (debug builds) and answers null.
  AudioStream* Live();
  uint64_t stopToken_ = 0;
};

}  // namespace Lumaroo::Audio
