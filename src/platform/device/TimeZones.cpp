/*
 * Finds time zones by id in the system database, caches them, works out the machine's own zone and
 * converts times into a zone. Lookups go through TryFind, which checks the id before it becomes
 * part of a path and then loads the file under the cache lock. The cache and the database root
 * share that lock, because a new root makes the cached zones stale.
 */
#include "platform/device/TimeZones.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/storage/AtomicFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The transparent comparator lets TryFind search with a string_view without building a string
// first.
struct Cache {
  std::mutex mutex;
  std::string root;
  std::map<std::string, std::shared_ptr<const TimeZoneInfo>, std::less<>> zones;
};

Cache& State() {
  static Cache cache;
  return cache;
}

// Reads the shared root without locking, so the caller must hold the mutex.
std::string Root(const Cache& c) {
  if (!c.root.empty()) return c.root;
  const char* dir = std::getenv("TZDIR");
  return dir && dir[0] ? dir : "/usr/share/zoneinfo";
}

// Ids are file names below the database root: no absolute paths, no "..", nothing odd.
bool IsZoneId(std::string_view id) {
  if (id.empty() || id.size() > 255 || id.front() == '/' || id.back() == '/') return false;
  if (!std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-' || c == '+' ||
               c == '.';
      }))
    return false;
  // Running while start <= size also tests the piece after the last slash; then start becomes size
  // + 1 and the loop ends.
  for (size_t start = 0; start <= id.size();) {
    const size_t slash = std::min(id.find('/', start), id.size());
    const std::string_view part = id.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = slash + 1;
  }
  return true;
}

// The id inside a path such as /usr/share/zoneinfo/Europe/Berlin.
std::string IdFromPath(std::string_view path) {
  const size_t at = path.find("zoneinfo/");
  if (at == std::string_view::npos) return {};
  std::string id(path.substr(at + 9));
  // Debian's posix/ and right/ trees hold the same zones.
  for (std::string_view prefix : {"posix/", "right/"})
    if (id.starts_with(prefix)) id.erase(0, prefix.size());
  return id;
}

}  // namespace

// Takes the cache lock, so it must not be called with it held. Failures are not cached, and a zone
// missing now is looked for again next time.
std::shared_ptr<const TimeZoneInfo> TimeZones::TryFind(std::string_view id) {
  if (!IsZoneId(id)) return nullptr;
  Cache& c = State();
  std::lock_guard lock(c.mutex);
  if (auto it = c.zones.find(id); it != c.zones.end()) return it->second;
  const std::string path = Root(c) + "/" + std::string(id);
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return nullptr;
  const auto bytes = AtomicFile::Read(path);
  if (!bytes) return nullptr;
  auto zone = TimeZoneInfo::FromTzif(std::string(id), *bytes);
  if (!zone) return nullptr;
  auto shared = std::make_shared<const TimeZoneInfo>(std::move(*zone));
  c.zones.emplace(std::string(id), shared);
  return shared;
}

std::shared_ptr<const TimeZoneInfo> TimeZones::FindSystemTimeZoneById(std::string_view id) {
  if (auto zone = TryFind(id)) return zone;
  throw TimeZoneNotFound("The time zone ID '" + std::string(id) + "' was not found on the local computer.");
}

// Tries TZ, then /etc/timezone, then the /etc/localtime link, and takes the first id that loads. A
// POSIX rule with commas in TZ fails the id check and falls through to the next source.
std::string TimeZones::LocalId() {
  if (const char* tz = std::getenv("TZ"); tz && tz[0]) {
    std::string_view value = tz;
    if (value.front() == ':') value.remove_prefix(1);
    std::string id = value.starts_with("/") ? IdFromPath(value) : std::string(value);
    if (TryFind(id)) return id;
  }
  if (const auto text = AtomicFile::Read("/etc/timezone")) {
    std::string id = text->substr(0, text->find_first_of("\r\n"));
    if (TryFind(id)) return id;
  }
  std::error_code ec;
  const fs::path target = fs::read_symlink("/etc/localtime", ec);
  if (!ec) {
    std::string id = IdFromPath(target.string());
    if (TryFind(id)) return id;
  }
  return "UTC";
}

DateTime TimeZones::ConvertTime(DateTime time, const TimeZoneInfo& zone) {
  const DateTime utc = time.Kind() == DateTimeKind::Utc ? time : time.ToUniversalTime();
  const TimeSpan offset = zone.UtcOffsetAt(utc.ToUnixSeconds());
  // The ticks now show the zone's wall clock, which is neither UTC nor the machine's local time,
  // hence Unspecified.
  return DateTime(utc.Ticks() + offset.Ticks(), DateTimeKind::Unspecified);
}

DateTime TimeZones::ConvertTime(DateTime time, std::string_view zoneId) {
  return ConvertTime(time, *FindSystemTimeZoneById(zoneId));
}

// Zones already handed out stay valid through their shared pointers. An empty path brings back
// TZDIR or the default directory.
void TimeZones::SetDatabaseRoot(std::string path) {
  Cache& c = State();
  std::lock_guard lock(c.mutex);
  c.root = std::move(path);
  c.zones.clear();
}

}  // namespace engine
