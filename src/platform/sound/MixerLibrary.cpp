#include "platform/sound/MixerLibrary.h"

#include <atomic>
#include <mutex>

#include "platform/engine/SharedLibrary.h"

namespace engine {
namespace {

constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

struct Opened {
  MixerLibrary api;
  std::atomic<bool> ok = false;
  std::string error;
};

Opened& State() {
  static Opened state;
  return state;
}

void Load(Opened& s) {
  // Never closed: the mixer's thread and codecs live until exit.
  SharedLibrary lib;
  MixerLibrary& m = s.api;
  s.ok = lib.Open(kSoname) &&
         lib.Bind("Mix_Init", m.Init) & lib.Bind("Mix_Quit", m.Quit) &
             lib.Bind("Mix_OpenAudioDevice", m.OpenAudioDevice) & lib.Bind("Mix_CloseAudio", m.CloseAudio) &
             lib.Bind("Mix_QuerySpec", m.QuerySpec) & lib.Bind("Mix_AllocateChannels", m.AllocateChannels) &
             lib.Bind("Mix_HaltChannel", m.HaltChannel) &
             lib.Bind("Mix_PlayChannelTimed", m.PlayChannelTimed) & lib.Bind("Mix_Pause", m.Pause) &
             lib.Bind("Mix_Resume", m.Resume) & lib.Bind("Mix_Volume", m.Volume) &
             lib.Bind("Mix_LoadWAV_RW", m.LoadWAV_RW) & lib.Bind("Mix_FreeChunk", m.FreeChunk);
  s.error = lib.Error();
}

}  // namespace

const MixerLibrary* MixerLibrary::Open(std::string* error) {
  static std::once_flag once;
  Opened& s = State();
  std::call_once(once, [&] { Load(s); });
  if (!s.ok && error) *error = s.error;
  return s.ok ? &s.api : nullptr;
}

const MixerLibrary* MixerLibrary::IfOpen() {
  Opened& s = State();
  return s.ok ? &s.api : nullptr;
}

}  // namespace engine
