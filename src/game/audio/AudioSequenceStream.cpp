/*
 * Run walks through the clips: it waits the pause of the current index, plays that clip, waits for
 * the source to end and moves on. The AudioStream owns the sequence, and the routine holds both
 * only weakly across waits. At the end it either starts over or reports SequenceFinished to the
 * stream.
 */
#include "audio/AudioSequenceStream.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioStream.h"
#include "audio/CoroutineHandler.h"
#include "audio/WaitForEndAudioSource.h"
#include "platform/engine/Time.h"

namespace Lumaroo::Audio {

AudioSequenceStream::AudioSequenceStream(std::weak_ptr<AudioStream> s, std::vector<engine::AudioClip> c,
                                         std::vector<float> i, bool l, float pitch)
    : stream(std::move(s)), clips(std::move(c)), intervals(std::move(i)), loop(l) {
  length = FullLength(clips, intervals, pitch);
}

float AudioSequenceStream::FullLength(const std::vector<engine::AudioClip>& clips,
                                      const std::vector<float>& intervals, float pitch) {
  // The floor keeps a pitch of 0 from dividing by zero; a negative pitch counts by its size.
  float p = std::max(0.05f, std::abs(pitch));
  float total = 0;
  for (size_t i = 0; i < clips.size(); ++i) {
    if (!clips[i]) continue;
    // Clips of 2 and 3 seconds with intervals {0.5, 1, 2} at pitch 1 give 8.5 seconds plus two
    // fixed steps.
    total += float(clips[i].Length()) / p + (i < intervals.size() ? intervals[i] : 0) +
             engine::Time::FixedDeltaTime();
  }
  if (intervals.size() > clips.size()) total += intervals[clips.size()];
  return total;
}

void AudioSequenceStream::Start() {
  // Ends an earlier routine first, so two never advance the same index.
  Stop();
  routine_ = CoroutineHandler::Start(Run(shared_from_this()));
}

void AudioSequenceStream::Stop() { CoroutineHandler::Stop(std::exchange(routine_, {})); }

engine::Coroutine AudioSequenceStream::Run(std::shared_ptr<AudioSequenceStream> self) {
  std::weak_ptr<AudioSequenceStream> weak = self;
  self.reset();  // the stream owns the sequence; the routine must not keep it alive
  while (auto seq = weak.lock()) {
    auto stream = seq->stream.lock();
    if (!stream) co_return;
    // Also reached when index equals the clip count, which is how the trailing pause is waited out
    // before the end check. Clearing delayNow keeps the same pause from being taken twice.
    if (seq->delayNow && seq->index < seq->intervals.size()) {
      float wait = seq->intervals[seq->index];
      seq->delayNow = false;
      bool real = stream->ignoreListenerPause();
      // Strong references are dropped before every wait, so the stream can be destroyed meanwhile;
      // the next lock then fails and the routine ends.
      seq.reset();
      stream.reset();
      if (real)
        co_await engine::WaitForSecondsRealtime(wait);
      else
        co_await engine::WaitForSeconds(wait);
      continue;
    }
    if (seq->index >= seq->clips.size()) {
      // The flag is read only here, so a change made during playback takes effect after the last
      // clip.
      if (seq->loop) {
        seq->index = 0;
        seq->delayNow = true;
        continue;
      }
      // Cleared before reporting, so that nothing tries to stop this routine while it is still
      // running.
      seq->routine_ = {};
      stream->SequenceFinished();
      co_return;
    }
    const engine::AudioClip clip = seq->clips[seq->index];
    ++seq->index;
    seq->delayNow = true;
    if (!clip) continue;
    engine::AudioSource* source = stream->GetSource();
    if (!source) co_return;
    source->clip = clip;
    source->Play();
    auto wait = std::make_shared<WaitForEndAudioSource>(stream->src);
    seq.reset();
    stream.reset();
    co_await engine::WaitFor(wait);
  }
}

}  // namespace Lumaroo::Audio
