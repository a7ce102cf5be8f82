#include "platform/sdk/core/CallLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <sstream>

#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextFile.h"
#include "platform/sdk/core/IsoTime.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonText.h"

namespace sdk {
namespace {

std::mutex& FileMutex() {
  static std::mutex m;
  return m;
}

}  // namespace

std::string CallLog::FileOf(std::string_view service) {
  return (std::filesystem::path(engine::DataFolder::Path()) / "analytics" / (std::string(service) + ".jsonl"))
      .string();
}

void CallLog::Append(std::string_view service, std::string_view call, std::string_view name,
                     const nlohmann::json& parameters) {
  nlohmann::json line = {{"time", UtcNowIso()},
                         {"service", std::string(service)},
                         {"call", std::string(call)},
                         {"name", std::string(name)},
                         {"parameters", parameters}};
  const std::string text = engine::JsonText::Dump(line) + "\n";
  const std::string path = FileOf(service);
  std::lock_guard lock(FileMutex());
  std::error_code ec;
  // The error code overload does not throw for a failed creation; if the folder is missing, the
  // open below fails and reports it.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // O_APPEND puts each write at the current end, and O_NOFOLLOW refuses a symlink as the last path
  // part.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    // Only the first failure of the process is logged, whichever service it hits; the lock also
    // guards this flag.
    static bool reported = false;
    if (!reported) engine::Log::Error("Service call log {} cannot be opened", path);
    reported = true;
    return;
  }
  const ssize_t written = ::write(fd, text.data(), text.size());
  if (written != static_cast<ssize_t>(text.size()))
    engine::Log::Error("Service call log {}: short write", path);
  ::close(fd);
}

std::vector<nlohmann::json> CallLog::Read(std::string_view service) {
  std::vector<nlohmann::json> lines;
  const auto text = engine::TextFile::Read(FileOf(service));
  if (!text) return lines;
  std::istringstream in(*text);
  std::string line;
  while (std::getline(in, line)) {
    // A line that does not parse, such as a cut-off last one, is skipped.
    if (auto value = engine::JsonReader::Parse(line, "")) lines.push_back(std::move(*value.value));
  }
  return lines;
}

}  // namespace sdk
