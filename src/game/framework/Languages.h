#pragma once
// The game's language choice: the stored "CurrentLanguage" or the device's, and which languages
// have localized content (none yet, so everything is shown and voiced in English). Lives with
// the shared vocabulary because the sound library's voice clips are looked up by language too.
#include <string>

class Languages {
 public:
  enum class Language {
    None = 0,
    Arabic = 1,
    Belarusian = 3,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    Hindi = 50
  };
  static constexpr const char* CURRENT_LANGUAGE_KEY = "CurrentLanguage";

  // The stored language when not None, else the system's.
  static Language DetectLanguage(bool checkAvailable = true);
  static Language GetSystemLanguage();
  static std::string GetOSLanguage();
  static Language GetMainLanguage() { return Language::English; }
  static Language GetOverrideLanguage(Language target);
  static bool IsAvailable(Language lang);
  static void SaveSetting(Language lang);
  // The member name ("English"); "Id " + value for a value outside the enumeration.
  static std::string Name(Language lang);
};
