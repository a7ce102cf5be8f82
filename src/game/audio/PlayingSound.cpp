/*
 * Ties a caller's handle to a running stream without owning it. The handle subscribes to the
 * stream's stop event, and that event disposes it, which ends any wait on it. Setters reach the
 * stream only while the handle is live and otherwise change nothing.
 */
#include "audio/PlayingSound.h"

#include "audio/AudioStream.h"
#include "platform/engine/Log.h"

namespace Lumaroo::Audio {

std::shared_ptr<PlayingSound> PlayingSound::For(const std::shared_ptr<AudioStream>& s) {
  auto handle = std::make_shared<PlayingSound>();
  // A missing or idle stream still gives a valid handle, so callers can chain calls without a null
  // check.
  if (!s || !s->busy) return handle;
  handle->stream = s;
  handle->isPlaying = true;
  handle->allowWarnings = true;
  // Held weakly, so the subscription does not keep a handle alive after its callers have dropped
  // it.
  std::weak_ptr<PlayingSound> weak = handle;
  handle->stopToken_ = s->OnStop.Add([weak] {
    if (auto h = weak.lock()) h->Dispose();
  });
  return handle;
}

std::shared_ptr<PlayingSound> PlayingSound::None() { return std::make_shared<PlayingSound>(); }

// The pointer does not own the stream, so use it at once and do not store it.
AudioStream* PlayingSound::Live() {
  auto s = stream.lock();
  if (isPlaying && s) return s.get();
#ifndef NDEBUG
  if (allowWarnings)
    engine::Log::Warning("AudioController: Can not access the stream because it is already completed!");
#endif
  return nullptr;
}

PlayingSound& PlayingSound::Volume(float v) {
  // Zero is kept as silence; only negative values turn into full volume.
  if (AudioStream* s = Live()) s->SetVolume(v < 0 ? 1.f : v);
  return *this;
}

PlayingSound& PlayingSound::Loop(bool b) {
  if (AudioStream* s = Live()) s->SetLoop(b);
  return *this;
}

PlayingSound& PlayingSound::OnComplete(std::function<void()> action) {
  if (AudioStream* s = Live())
    s->OnComplete.Add(std::move(action));
  else if (action)
    action();
  return *this;
}

PlayingSound& PlayingSound::OnStop(std::function<void()> action) {
  if (AudioStream* s = Live())
    s->OnStop.Add(std::move(action));
  else if (action)
    action();
  return *this;
}

// A second call does nothing more, because the stream reference is already empty. The subscription
// is removed first, while the stream and the token are still known.
void PlayingSound::Dispose() {
  if (auto s = stream.lock()) s->OnStop.Remove(stopToken_);
  stopToken_ = 0;
  isPlaying = false;
  stream.reset();
}

}  // namespace Lumaroo::Audio
