#pragma once
// The engine log: information, warning and error lines to the console and, once a data folder is
// known, to a log file there. Invalid UTF-8 in a line is written as \xNN escapes. Tests read
// recent lines back through Log::Recent().
#include <spdlog/fmt/fmt.h>

#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Write(LogLevel level, std::string_view text);

  template <class... A>
  static void Info(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Warning(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Error(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
  }

  // Adds a log file (appended). Safe to call again with another path.
  // A file that cannot be opened is reported as an error line; a torn last line left by a killed
  // run is ended first, so the new lines start on their own.
  static void OpenFile(const std::string& path);
  static void CloseFile();
  // Console output off for quiet test and tool runs; the in-memory history stays.
  static void SetConsole(bool on);
  // The last lines written (at most 2,000), oldest first.
  static std::deque<LogLine> Recent();
  static void ClearRecent();
  // True when a recent line of the level contains the text.
  static bool Contains(std::string_view text, LogLevel level = LogLevel::Info);
};

}  // namespace engine
