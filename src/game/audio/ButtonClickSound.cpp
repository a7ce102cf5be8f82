/*
 * Turns a pointer click into a one-shot request on the effects group; the clip name passes through
 * a static shared by all buttons, so a direct Play() repeats the sound of the last button clicked.
 */
#include "audio/ButtonClickSound.h"

#include "audio/AudioController.h"
#include "platform/engine/ComponentRegistry.h"

namespace {
const bool kRegistered = engine::ComponentType<ButtonClickSound>("ButtonClickSound")
                             .Field("_soundName", &ButtonClickSound::_soundName)
                             .Register();
}  // namespace

void ButtonClickSound::Play() {
  using namespace Lumaroo::Audio;
  AudioHandler handler = AudioController::Play(std::vector<std::string>{_sound});
  AudioHandlerExtensions::Group(handler, StreamGroup::FX).IgnorePause(true).Start();
}

void ButtonClickSound::OnUIPointerClick(engine::PointerEventData&) {
  if (_soundName != _sound) _sound = _soundName;
  Play();
}
