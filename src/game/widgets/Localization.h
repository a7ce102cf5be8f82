#pragma once
// The texts of the screens in the player's language: one table of key → text per offered
// language in content/resources/Localization/<language name>.json. The language is the one
// Languages::DetectLanguage gives (the stored choice, else English); a key missing from its table
// falls back to the English table, then to the key itself. Read by LocalizedText and
// LanguageButton; changed by the settings screen's language list.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/Languages.h"
#include "platform/engine/Delegate.h"

class Localization {
 public:
  static constexpr const char* FOLDER = "Localization/";

  // The languages with a text table, English first.
  static const std::vector<Languages::Language>& Offered();
  static bool IsOffered(Languages::Language lang);
  // The language the texts are shown in: the detected one when offered, else English.
  static Languages::Language Current();
  // Stores the choice and tells every listener; a language that is not offered is refused.
  static bool SetLanguage(Languages::Language lang);
  // The text of `key` in the current language.
  static std::string Text(const std::string& key);
  // The language's own name for itself ("Français").
  static std::string NativeName(Languages::Language lang);

  // Raised after the language changed.
  static engine::Delegate<>& OnLanguageChanged();
  // Forgets the loaded tables (tests, content reloads).
  static void ClearCache();
};
