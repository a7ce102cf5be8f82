/*
 * Takes a line through UTF-8 escaping into a bounded in-memory history, then to a stderr logger
 * and, while one is open, a file logger. Everything shared sits in one LogState behind one mutex,
 * which each public call takes once because it is not recursive. OpenFile therefore reports its
 * own failure through Write only after letting go of the lock.
 */
#include "platform/engine/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine {
namespace {

constexpr size_t kRecentLimit = 2000;

// The mutex guards every other field; a null logger means that output has not been opened.
struct LogState {
  std::mutex mutex;
  std::deque<LogLine> recent;
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  bool consoleOn = true;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

// Text from outside (a broken file's bytes in a parser message) may hold invalid UTF-8; such
// bytes are written as \xNN so the log stays valid text.
std::string ValidUtf8(std::string_view text) {
  // Each lead byte gives a length, with 0 for a byte that cannot start a character; a sequence
  // that fails is escaped one byte at a time. E2 28 A1 becomes \xE2, then a plain "(", then \xA1,
  // so valid text after a bad byte is kept.
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool ok = len > 0 && i + len <= text.size();
    for (size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (ok && len == 2) ok = c >= 0xC2;  // overlong
    if (ok && len == 3) {
      const auto c1 = static_cast<unsigned char>(text[i + 1]);
      ok = !(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 >= 0xA0);  // overlong, surrogates
    }
    if (ok && len == 4) {
      const auto c1 = static_cast<unsigned char>(text[i + 1]);
      // F0 needs a second byte of at least 90 to avoid an overlong form; F4 with 90 or more, or a
      // lead of F5 to F7, would pass U+10FFFF.
      ok = !(c == 0xF0 && c1 < 0x90) && !(c == 0xF4 && c1 >= 0x90) && c <= 0xF4;
    }
    if (ok) {
      out.append(text.substr(i, len));
      i += len;
    } else {
      // Backslash, x, two digits and the terminator fill exactly five chars.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
      ++i;
    }
  }
  return out;
}

// A run killed mid-line leaves the file without its last newline; the next run starts on a line
// of its own instead of appending onto the torn one.
void EndTornLine(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  // Opened at the end, so tellg is the file size; a missing or empty file has no line to finish.
  if (!in || in.tellg() <= 0) return;
  in.seekg(-1, std::ios::end);
  char last = 0;
  in.get(last);
  in.close();
  if (last == '\n') return;
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out << '\n';
}

}  // namespace

void Log::Write(LogLevel level, std::string_view raw) {
  const std::string text = ValidUtf8(raw);
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.recent.push_back({level, text});
  if (s.recent.size() > kRecentLimit) s.recent.pop_front();
  if (s.consoleOn) {
    // The console logger is made by the first line that needs it, so a run with the console off
    // creates none.
    if (!s.console) s.console = spdlog::stderr_color_mt("pinpath");
    // The text goes in as an argument, never as the format, so braces in it are printed as they
    // are.
    s.console->log(ToSpd(level), "{}", text);
  }
  if (s.file) {
    s.file->log(ToSpd(level), "{}", text);
    // Warnings and errors reach the file at once; information lines may wait in the buffer.
    if (level != LogLevel::Info) s.file->flush();
  }
}

void Log::OpenFile(const std::string& path) {
  auto& s = State();
  std::string failure;
  {
    std::lock_guard lock(s.mutex);
    try {
      // spdlog refuses a second logger of the same name, so the old one leaves the registry first.
      if (s.file) spdlog::drop("pinpath-file");
      s.file.reset();
      EndTornLine(path);
      s.file = spdlog::basic_logger_mt("pinpath-file", path);
    } catch (const spdlog::spdlog_ex& e) {
      s.file.reset();
      failure = e.what();
    }
  }
  // Reported like any other error (console and recent lines), outside the lock Write takes.
  if (!failure.empty()) Write(LogLevel::Error, "cannot open log file " + path + ": " + failure);
}

void Log::CloseFile() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) spdlog::drop("pinpath-file");
  s.file.reset();
}

void Log::SetConsole(bool on) {
  std::lock_guard lock(State().mutex);
  State().consoleOn = on;
}

std::deque<LogLine> Log::Recent() {
  std::lock_guard lock(State().mutex);
  // Returns a copy made under the lock, so the caller can walk it while others keep writing.
  return State().recent;
}

void Log::ClearRecent() {
  std::lock_guard lock(State().mutex);
  State().recent.clear();
}

bool Log::Contains(std::string_view text, LogLevel level) {
  std::lock_guard lock(State().mutex);
  for (const auto& line : State().recent)
    if (line.level == level && line.text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace engine
