/*
 * Stores clips under a normalized key and finds them by the same key, so lookups ignore both
 * letter case and any folder in front of the name. It also records which language is loaded and
 * tells listeners about it.
 */
#include "audio/LocalizationStorage.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/Log.h"

namespace Lumaroo::Audio {

// Keeps what follows the last slash, in lower case: "fx/Button_Tap" becomes "button_tap", and a
// name without a slash is used whole. Clips in different folders with the same file name therefore
// share a key.
std::string LocalizationStorage::Key(const std::string& name) {
  std::string key = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  return key;
}

void LocalizationStorage::SetReadyLanguage(Languages::Language lang) {
  loaded_lang = lang;
  Languages::SaveSetting(lang);
  // Raised last, so listeners already see the new language as loaded and saved.
  OnLanguageLoaded.Invoke(lang);
}

void LocalizationStorage::AddSound(const engine::AudioClip& clip,
                                   std::map<std::string, engine::AudioClip>& dictionary) {
  if (!clip) return;
  const std::string key = Key(clip.Name());
  if (!dictionary.emplace(key, clip).second)
    engine::Log::Error("LocalizationManager: Can't add sound [{}]", clip.Name());
}

// On a miss `clip` is left as it was, so a caller can try the other map with the same variable.
bool LocalizationStorage::TryGetSoundLang(const std::string& name, engine::AudioClip& clip) const {
  auto it = language_sounds.find(Key(name));
  if (it == language_sounds.end()) return false;
  clip = it->second;
  return true;
}

bool LocalizationStorage::TryGetSoundNonLang(const std::string& name, engine::AudioClip& clip) const {
  auto it = nonlanguage_sounds.find(Key(name));
  if (it == nonlanguage_sounds.end()) return false;
  clip = it->second;
  return true;
}

}  // namespace Lumaroo::Audio
