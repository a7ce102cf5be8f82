/*
 * Derives language and region from a POSIX-style locale string. Each query goes through Current,
 * which prefers the override, then the environment, and has Parse split the chosen text. Nothing
 * is cached, so a changed override shows in the next call. The mutex guards only the override
 * value.
 */
#include "platform/device/Locale.h"

#include <cctype>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <utility>

namespace engine {
namespace {

// Several codes can share a name, such as "nb", "nn" and "no", so a name cannot be mapped back to
// one code.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"bn", "Bengali"},    {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},
    {"de", "German"},     {"el", "Greek"},      {"en", "English"},    {"es", "Spanish"},
    {"et", "Estonian"},   {"eu", "Basque"},     {"fa", "Persian"},    {"fi", "Finnish"},
    {"fil", "Filipino"},  {"fo", "Faroese"},    {"fr", "French"},     {"he", "Hebrew"},
    {"hi", "Hindi"},      {"hr", "Croatian"},   {"hu", "Hungarian"},  {"id", "Indonesian"},
    {"is", "Icelandic"},  {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},
    {"lt", "Lithuanian"}, {"lv", "Latvian"},    {"ms", "Malay"},      {"nb", "Norwegian"},
    {"nl", "Dutch"},      {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},    {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"sr", "Serbian"},    {"sv", "Swedish"},    {"sw", "Swahili"},
    {"th", "Thai"},       {"tl", "Filipino"},   {"tr", "Turkish"},    {"uk", "Ukrainian"},
    {"ur", "Urdu"},       {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

struct Parsed {
  std::string language = "en";
  std::string region;
};

struct OverrideState {
  std::mutex mutex;
  std::optional<std::string> value;
};

OverrideState& Override() {
  static OverrideState state;
  return state;
}

// "pt_BR.UTF-8@euro": language, then region after '_' or '-', ignoring codeset and modifier.
Parsed Parse(std::string_view text) {
  text = text.substr(0, text.find_first_of(".@"));
  Parsed parsed;
  // Returns the defaults of Parsed: language "en" and no region.
  if (text.empty() || text == "C" || text == "POSIX") return parsed;
  size_t split = text.find_first_of("_-");
  std::string_view language = text.substr(0, split);
  // Without the npos check, split + 1 would wrap to 0 and "de" would yield region "DE". For
  // "pt_BR", split is 2, giving "pt" and "BR".
  std::string_view region = split == std::string_view::npos ? "" : text.substr(split + 1);
  // Drops the default first; appending to it would turn "de" into "ende".
  parsed.language.clear();
  // The cast to unsigned char matters because tolower is undefined for negative values other than
  // EOF.
  for (char c : language) parsed.language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char c : region) parsed.region += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return parsed;
}

Parsed Current() {
  {
    std::lock_guard lock(Override().mutex);
    // Parsed while the lock is held, since Parse reads a view into the stored string. The result
    // owns its own copies. An override of "C" also stops here and gives "en", whatever the
    // environment says.
    if (Override().value) return Parse(*Override().value);
  }
  // The POSIX precedence for the message language; an empty variable counts as unset.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return Parse(value);
  }
  return Parse("");
}

}  // namespace

std::string Locale::LanguageCode() { return Current().language; }

std::string Locale::Language() { return std::string(LanguageName(Current().language)); }

std::string Locale::Region() { return Current().region; }

std::string Locale::Tag() {
  Parsed p = Current();
  return p.region.empty() ? p.language : p.language + "-" + p.region;
}

void Locale::SetOverride(std::string_view posixLocale) {
  std::lock_guard lock(Override().mutex);
  if (posixLocale.empty())
    Override().value.reset();
  else
    Override().value = std::string(posixLocale);
}

std::string_view Locale::LanguageName(std::string_view code) {
  // A linear search for an exact match, so the code must already be lower case, as Parse leaves
  // it. The returned view points at a string literal and stays valid.
  for (const auto& [key, name] : kLanguages)
    if (key == code) return name;
  return "Unknown";
}

}  // namespace engine
