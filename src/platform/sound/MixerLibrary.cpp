/*
 * Loads SDL_mixer at run time on the first Open and fills a table of function pointers, which
 * later callers share.
 */
#include "platform/sound/MixerLibrary.h"

#include <string>

#include "platform/engine/SharedLibrary.h"

namespace engine {
namespace {

constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

// A function-local static is built on first use, so callers do not depend on the initialization
// order of globals.
LoadedOnce<MixerLibrary>& Loaded() {
  static LoadedOnce<MixerLibrary> loaded;
  return loaded;
}

bool Load(MixerLibrary& m, std::string& error) {
  // Never closed: the mixer's thread and codecs live until exit.
  SharedLibrary lib;
  // The && skips the binding when the library does not open; the single & tries every symbol even
  // after one is missing. One missing symbol makes the whole load fail.
  const bool ok = lib.Open(kSoname) &&
                  lib.Bind("Mix_Init", m.Init) & lib.Bind("Mix_Quit", m.Quit) &
                      lib.Bind("Mix_OpenAudioDevice", m.OpenAudioDevice) &
                      lib.Bind("Mix_CloseAudio", m.CloseAudio) & lib.Bind("Mix_QuerySpec", m.QuerySpec) &
                      lib.Bind("Mix_AllocateChannels", m.AllocateChannels) &
                      lib.Bind("Mix_HaltChannel", m.HaltChannel) &
                      lib.Bind("Mix_PlayChannelTimed", m.PlayChannelTimed) & lib.Bind("Mix_Pause", m.Pause) &
                      lib.Bind("Mix_Resume", m.Resume) & lib.Bind("Mix_Volume", m.Volume) &
                      lib.Bind("Mix_LoadWAV_RW", m.LoadWAV_RW) & lib.Bind("Mix_FreeChunk", m.FreeChunk);
  error = lib.Error();
  return ok;
}

}  // namespace

const MixerLibrary* MixerLibrary::Open(std::string* error) { return Loaded().Get(Load, error); }

const MixerLibrary* MixerLibrary::IfOpen() { return Loaded().IfLoaded(); }

}  // namespace engine
