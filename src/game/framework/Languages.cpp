/*
 * Reads and saves the language choice and turns language values into names. A saved choice wins;
 * without one the answer is English whatever the device reports, as the device language is only
 * logged in debug builds.
 */
#include "framework/Languages.h"

#include <utility>

#include "platform/device/Locale.h"
#include "platform/engine/Log.h"
#include "platform/storage/Prefs.h"

namespace {
using L = Languages::Language;
// The enumeration has gaps, so names are searched by value and not indexed. A new language needs a
// row here, or Name() falls back to its number.
constexpr std::pair<L, const char*> kNames[] = {
    {L::None, "None"},
    {L::Arabic, "Arabic"},
    {L::Belarusian, "Belarusian"},
    {L::Catalan, "Catalan"},
    {L::Chinese, "Chinese"},
    {L::Czech, "Czech"},
    {L::Danish, "Danish"},
    {L::Dutch, "Dutch"},
    {L::English, "English"},
    {L::Finnish, "Finnish"},
    {L::French, "French"},
    {L::German, "German"},
    {L::Greek, "Greek"},
    {L::Hebrew, "Hebrew"},
    {L::Indonesian, "Indonesian"},
    {L::Italian, "Italian"},
    {L::Japanese, "Japanese"},
    {L::Korean, "Korean"},
    {L::Norwegian, "Norwegian"},
    {L::Polish, "Polish"},
    {L::Portuguese, "Portuguese"},
    {L::Romanian, "Romanian"},
    {L::Russian, "Russian"},
    {L::Spanish, "Spanish"},
    {L::Swedish, "Swedish"},
    {L::Thai, "Thai"},
    {L::Turkish, "Turkish"},
    {L::Ukrainian, "Ukrainian"},
    {L::Vietnamese, "Vietnamese"},
    {L::Hindi, "Hindi"},
};
}  // namespace

std::string Languages::Name(Language lang) {
  for (const auto& [l, name] : kNames)
    if (l == lang) return name;
  return "Id " + std::to_string(static_cast<int>(lang));
}

Languages::Language Languages::DetectLanguage(bool /*checkAvailable*/) {
  // Zero is both the default for a missing key and the value of None, so saving None hands the
  // choice back to the system language. Other numbers are cast unchecked: a stored 4 has no member
  // and Name() gives "Id 4".
  int stored = engine::Prefs::GetInt(CURRENT_LANGUAGE_KEY, 0);
  if (stored != 0) return static_cast<Language>(stored);
  return GetSystemLanguage();
}

Languages::Language Languages::GetSystemLanguage() {
#ifndef NDEBUG
  engine::Log::Info("Device language is {}", GetOSLanguage());
#endif
  return Language::English;
}

std::string Languages::GetOSLanguage() { return engine::Locale::Language(); }

// Replaces three languages with a related one and returns the rest unchanged, so Ukrainian (38)
// becomes Russian (30) and Catalan (5) becomes Spanish (34).
Languages::Language Languages::GetOverrideLanguage(Language target) {
  switch (target) {
    case Language::Belarusian:
    case Language::Ukrainian:
      return Language::Russian;
    case Language::Catalan:
      return Language::Spanish;
    default:
      return target;
  }
}

bool Languages::IsAvailable(Language) { return false; }

void Languages::SaveSetting(Language lang) {
  engine::Prefs::SetInt(CURRENT_LANGUAGE_KEY, static_cast<int>(lang));
}
