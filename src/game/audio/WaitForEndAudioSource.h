#pragma once
// A routine's wait on one audio source: goes on while the source plays or stands away from the
// start (a paused sound still counts as unfinished). A destroyed source ends the wait.
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "platform/sound/AudioSource.h"

namespace Lumaroo::Audio {

class WaitForEndAudioSource : public engine::CustomYield {
 public:
  explicit WaitForEndAudioSource(engine::Ref<engine::AudioSource> source) : source_(source) {}
  bool KeepWaiting() override {
    engine::AudioSource* s = source_.Get();
    return s && (s->IsPlaying() || s->TimeSamples() != 0);
  }

 private:
  engine::Ref<engine::AudioSource> source_;
};

}  // namespace Lumaroo::Audio
