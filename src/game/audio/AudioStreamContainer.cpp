/*
 * Keeps the streams of one sound group and hands them out. A request for a free stream reuses an
 * idle one on a source the group made itself, and grows the persistent carrier object by one
 * source when none is idle. A caller's own source is wrapped in a custom stream that shares the
 * same list until it is unbound. Lookup by clip name and release both walk that list.
 */
#include "audio/AudioStreamContainer.h"

#include <algorithm>
#include <cctype>

#include "audio/AudioStream.h"
#include "audio/PlayingSound.h"
#include "platform/engine/GameObject.h"
#include "platform/sound/AudioSource.h"
#include "platform/storage/Prefs.h"

namespace Lumaroo::Audio {
namespace {
// The lambda takes an unsigned char because tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}
}  // namespace

AudioStreamContainer::AudioStreamContainer(std::string name, AudioGroupSettings settings)
    : stream_type_name(std::move(name)), group_settings(settings), solo_playing(settings.isSoloGroup) {
  // A group with no stored preference starts at volume 1 and unmuted; a stored mute value other
  // than 1 also counts as unmuted.
  volume = engine::Prefs::GetFloat(VOLUME_KEY_PREFIX + stream_type_name, 1.f);
  mute = engine::Prefs::GetInt(MUTE_KEY_PREFIX + stream_type_name, 0) == 1;
  Carrier();
}

engine::GameObject* AudioStreamContainer::Carrier() {
  if (engine::GameObject* go = src_parent.Get()) return go;
  // A new engine (tests start several in one process) took the old carrier and its sources.
  std::erase_if(elements, [](const std::shared_ptr<AudioStream>& s) { return !s->GetSource(); });
  engine::GameObject* go = engine::GameObject::Create("[" + stream_type_name + "] AudioSources");
  engine::DontDestroyOnLoad(go);
  src_parent = go;
  return go;
}

std::shared_ptr<AudioStream> AudioStreamContainer::GetEmpty() {
  // Has to come before the search: remaking the carrier drops streams whose source is gone, and
  // such a stream could otherwise be picked as idle.
  engine::GameObject* carrier = Carrier();
  for (const auto& s : elements)
    if (!s->custom_source && !s->busy) return s;
  auto* source = carrier->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  auto stream = std::make_shared<AudioStream>(this, source, false);
  elements.push_back(stream);
  return stream;
}

void AudioStreamContainer::Release() {
  // A copy: custom streams leave the list as they stop.
  auto streams = elements;
  for (const auto& s : streams) s->Stop();
  // Listeners take the counter by reference, so it must be a variable; whatever they write to it
  // is dropped here.
  int counter = 0;
  OnStopSound.Invoke(std::string(), counter);
}

std::shared_ptr<PlayingSound> AudioStreamContainer::GetPlaying(const std::string& snd_name) {
  if (snd_name.empty()) return nullptr;
  const std::string wanted = Lower(snd_name);
  for (const auto& s : elements)
    if (s->busy && Lower(s->GetClipName()) == wanted) return PlayingSound::For(s);
  return nullptr;
}

std::shared_ptr<AudioStream> AudioStreamContainer::BindStream(engine::AudioSource* source) {
  // Binding the same source twice gives the stream already listed, so one source never gets two
  // streams with separate volumes and events.
  for (const auto& s : elements)
    if (s->GetSource() == source) return s;
  auto stream = std::make_shared<AudioStream>(this, source, true);
  elements.push_back(stream);
  return stream;
}

void AudioStreamContainer::UnbindStream(AudioStream* stream) {
  std::erase_if(elements, [&](const std::shared_ptr<AudioStream>& s) { return s.get() == stream; });
}

}  // namespace Lumaroo::Audio
