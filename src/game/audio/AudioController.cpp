#include "audio/AudioController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/sound/AudioSource.h"

namespace Lumaroo::Audio {

namespace {
engine::Ref<engine::AudioSource> s_source;

engine::AudioSource* Source() {
  if (auto* s = s_source.Get()) return s;
  engine::GameObject* go = engine::GameObject::Create("AudioController");
  engine::DontDestroyOnLoad(go);
  auto* s = go->AddComponent<engine::AudioSource>();
  s->playOnAwake = false;
  s_source = s;
  return s;
}
}  // namespace

void AudioController::PlaySound(const engine::AudioClip& clip, const std::string& group, float volume, bool loop) {
  if (!clip.IsValid()) return;
  engine::AudioSource* s = Source();
  s->outputGroup = group;
  if (loop) {
    s->clip = clip;
    s->loop = true;
    s->volume = volume;
    s->Play();
  } else {
    s->PlayOneShot(clip, volume);
  }
}

int AudioController::PlayingCount() {
  auto* s = s_source.Get();
  return s ? s->OneShotsPlaying() : 0;
}

}  // namespace Lumaroo::Audio
