#pragma once
// The preference store: the game's key-value store of int, float and string values (the classic
// engine "player prefs"), kept as one JSON file in the data folder and replaced atomically on
// Save(). Without Open() it lives in memory only, which is what tests use. Main thread only.
//
// File format: one object, one entry per line; the member name keeps the value's type.
//   {
//     "Coins": {"i": 120},
//     "Volume": {"f": 0.5},
//     "LastSession": {"s": "{\"StartTimeUTC\":\"...\"}"}
//   }
// "i" is a 32-bit integer, "f" a number or one of "nan", "inf", "-inf", "s" a string.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
 public:
  static constexpr const char* DEFAULT_FILE_NAME = "prefs.json";

  // Replaces the store with the file's content; unsaved changes are dropped (with a warning).
  // A missing file gives an empty store. A file that is not in the format above is logged as an
  // error, renamed to "<file>.broken" (".broken.1", ... when taken) and the store starts empty.
  // A file whose entries are only partly bad keeps the good ones: a number out of its type's
  // range is clamped, an entry in no known form is dropped, each is logged, and the original is
  // copied to a free "<file>.broken" name. Only regular files are read (a FIFO never blocks).
  static void Open(const std::string& filePath);
  // Why the file at filePath would be set aside by Open(), or nullopt when it loads (or is
  // missing). Reads only; the store is untouched.
  static std::optional<std::string> CheckFile(const std::string& filePath);
  // Back to an empty store in memory, without saving.
  static void Close();
  // Empty when in memory.
  static const std::string& FilePath();

  static bool HasKey(std::string_view key);
  // A missing key or a key holding another type gives def.
  static int GetInt(std::string_view key, int def = 0);
  // The int under key; nullopt when missing or of another type.
  static std::optional<int> TryGetInt(std::string_view key);
  static float GetFloat(std::string_view key, float def = 0.0f);
  static std::string GetString(std::string_view key, std::string_view def = "");
  // Setting a key of another type replaces it; setting the same value leaves the store clean.
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes the file when something changed since the last Open or Save. False (logged, and the
  // store stays dirty so a later Save retries) when the write failed.
  static bool Save();
  static bool IsDirty();
};

}  // namespace engine
