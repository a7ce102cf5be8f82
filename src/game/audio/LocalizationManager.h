#pragma once
// The sound library's clip catalogue: a storage set up once (StaticAwake reads the content's
// sounds folder), then clips by name, the loaded language's first. Without a storage every
// lookup fails with an error.
#include <memory>
#include <string>

#include "audio/LocalizationStorage.h"

namespace Lumaroo::Audio {

class LocalizationManager {
 public:
  static inline std::unique_ptr<LocalizationStorage> storage;

  // Takes `s` as the storage and loads `target` (None: the detected language).
  static void Initialize(std::unique_ptr<LocalizationStorage> s,
                         Languages::Language target = Languages::Language::None);
  // A new resource storage, for no particular language. Marked to run at start-up.
  static void StaticAwake();
  // The clip, or none with the error logged.
  static engine::AudioClip GetSound(const std::string& name);
};

}  // namespace Lumaroo::Audio
