#pragma once
// Where the sound library finds clips by name: the clips of every language (language_sounds, for
// the loaded language) and the rest, keyed by lower-cased clip name.
#include <map>
#include <string>

#include "framework/Languages.h"
#include "platform/engine/Delegate.h"
#include "platform/sound/AudioClip.h"

namespace Lumaroo::Audio {

class LocalizationStorage {
 public:
  virtual ~LocalizationStorage() = default;

  static inline engine::Delegate<Languages::Language> OnLanguageLoaded;

  std::map<std::string, engine::AudioClip> language_sounds;
  std::map<std::string, engine::AudioClip> nonlanguage_sounds;
  Languages::Language loaded_lang = Languages::Language::None;

  virtual void InitLanguage() = 0;
  virtual void InitLanguage(Languages::Language lang) = 0;
  // Marks `lang` loaded, stores it as the chosen language and raises OnLanguageLoaded.
  void SetReadyLanguage(Languages::Language lang);
  // Keyed by the clip's lower-cased file name; a second clip of the same key is refused (logged).
  void AddSound(const engine::AudioClip& clip, std::map<std::string, engine::AudioClip>& dictionary);
  bool TryGetSoundLang(const std::string& name, engine::AudioClip& clip) const;
  bool TryGetSoundNonLang(const std::string& name, engine::AudioClip& clip) const;

  static std::string Key(const std::string& name);
};

}  // namespace Lumaroo::Audio
