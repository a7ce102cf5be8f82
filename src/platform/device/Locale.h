#pragma once
// The device's language and region, read from the POSIX locale variables (LC_ALL, then
// LC_MESSAGES, then LANG: "en_US.UTF-8" -> "en", "US", "English"). Used by localisation and
// analytics; tests pin a value with SetOverride.
#include <string>
#include <string_view>

namespace engine {

class Locale {
 public:
  // Lower-case language code ("en"); "en" when the locale is unset, "C" or "POSIX".
  static std::string LanguageCode();
  // English name of the language ("German"), "Unknown" for a code outside the table.
  static std::string Language();
  // Upper-case region ("US"), empty when the locale names none.
  static std::string Region();
  // "en-US", or just "en" without a region.
  static std::string Tag();

  // A locale string in the environment's form ("de_DE.UTF-8"); empty text clears the override.
  static void SetOverride(std::string_view posixLocale);
  // English name for a language code, "Unknown" when it is not in the table.
  static std::string_view LanguageName(std::string_view code);
};

}  // namespace engine
