#include "platform/engine/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>

namespace engine {
namespace {

constexpr size_t kRecentLimit = 2000;

struct LogState {
  std::mutex mutex;
  std::deque<LogLine> recent;
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  bool consoleOn = true;
};

LogState& State() {
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.recent.push_back({level, std::string(text)});
  if (s.recent.size() > kRecentLimit) s.recent.pop_front();
  if (s.consoleOn) {
    if (!s.console) s.console = spdlog::stderr_color_mt("pinpath");
    s.console->log(ToSpd(level), "{}", text);
  }
  if (s.file) {
    s.file->log(ToSpd(level), "{}", text);
    if (level != LogLevel::Info) s.file->flush();
  }
}

void Log::OpenFile(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  try {
    if (s.file) spdlog::drop("pinpath-file");
    s.file = spdlog::basic_logger_mt("pinpath-file", path);
  } catch (const spdlog::spdlog_ex& e) {
    s.file.reset();
    if (s.console) s.console->warn("cannot open log file {}: {}", path, e.what());
  }
}

void Log::SetConsole(bool on) {
  std::lock_guard lock(State().mutex);
  State().consoleOn = on;
}

std::deque<LogLine> Log::Recent() {
  std::lock_guard lock(State().mutex);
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
