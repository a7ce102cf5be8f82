/*
 * Replaces, reads, tests for and removes whole files through POSIX calls. A write first clears
 * leftover temps of the same target, registers its own temp name, fills and flushes that file, and
 * only then renames it over the target. The set of registered names, guarded by a mutex, is state
 * the writing threads share: it keeps one thread's clean-up from deleting a temp another is still
 * filling.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "platform/engine/Log.h"
#include "platform/engine/TextFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Temps this process is writing right now; any other temp of ours carrying our pid is a leftover
// of an earlier process with the same pid (common in containers) and may go.
std::mutex inFlightMutex;
std::set<std::string> inFlight;

bool IsDigits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// Parses "<base>.tmp.<pid>.<n>"; 0 when the name is not one of our temps for base.
pid_t TempOwner(std::string_view name, std::string_view base) {
  // With base "prefs.json", the name "prefs.json.tmp.412.3" gives 412; a further suffix such as
  // ".bak" fails the digit test.
  const std::string prefix = std::string(base) + ".tmp.";
  if (name.substr(0, prefix.size()) != prefix) return 0;
  name.remove_prefix(prefix.size());
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos || !IsDigits(name.substr(0, dot)) || !IsDigits(name.substr(dot + 1)))
    return 0;
  return static_cast<pid_t>(std::stol(std::string(name.substr(0, dot))));
}

void RemoveStaleTemps(const fs::path& dir, const std::string& base) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const pid_t owner = TempOwner(name, base);
    if (owner == 0) continue;
    bool stale;
    if (owner == getpid()) {
      std::lock_guard lock(inFlightMutex);
      stale = !inFlight.count(it->path().string());
    } else {
      // Signal 0 delivers nothing and only tests for the process. ESRCH means it is gone; EPERM
      // means it runs under another user, so its temp stays.
      stale = kill(owner, 0) == -1 && errno == ESRCH;
    }
    if (stale) ::unlink(it->path().c_str());
  }
}

bool WriteAll(int fd, std::string_view content) {
  // Cleared so that a write returning 0 leaves no old error code behind; the caller then reports
  // EIO.
  errno = 0;
  while (!content.empty()) {
    const ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // write may take only part of the data, so the loop goes on with the rest.
    content.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Takes the error code as an argument because clean-up calls made before it may change errno.
bool Fail(std::string* error, const std::string& what, const std::string& path, int err) {
  const std::string message = what + " " + path + ": " + std::strerror(err);
  if (error)
    *error = message;
  else
    Log::Error("AtomicFile: {}", message);
  return false;
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view content, std::string* error) {
  static std::atomic<unsigned> counter{0};
  const fs::path target(path);
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string base = target.filename().string();
  RemoveStaleTemps(dir, base);

  const std::string temp =
      (dir / (base + ".tmp." + std::to_string(getpid()) + "." + std::to_string(counter++))).string();
  {
    std::lock_guard lock(inFlightMutex);
    inFlight.insert(temp);
  }
  // Unregisters the name on every return path. Registration comes before the file is created, so a
  // concurrent clean-up does not find it unregistered.
  struct Done {
    const std::string& temp;
    ~Done() {
      std::lock_guard lock(inFlightMutex);
      inFlight.erase(temp);
    }
  } done{temp};

  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "cannot create", temp, errno);
  // Keep the target's permissions instead of resetting them on every save.
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);

  std::string step;
  int err = 0;
  // The content must reach the disk before the rename; otherwise a crash could leave the target
  // name on incomplete data.
  if (!WriteAll(fd, content))
    step = "cannot write", err = errno ? errno : EIO;
  else if (::fsync(fd) != 0)
    step = "cannot flush", err = errno;
  // The descriptor is closed even after an earlier failure, but the first error is the one
  // reported.
  if (::close(fd) != 0 && step.empty()) step = "cannot close", err = errno;
  if (step.empty() && ::rename(temp.c_str(), path.c_str()) != 0)
    step = "cannot rename onto " + path + " from", err = errno;
  if (!step.empty()) {
    ::unlink(temp.c_str());
    return Fail(error, step, temp, err);
  }

  // Makes the rename itself durable; the new content is already in place, so a failure here is
  // only worth a warning.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0 || ::fsync(dirFd) != 0)
    Log::Warning("AtomicFile: cannot flush directory {}: {}", dir.string(), std::strerror(errno));
  if (dirFd >= 0) ::close(dirFd);
  return true;
}

std::optional<std::string> AtomicFile::Read(const std::string& path, std::string* error) {
  return TextFile::Read(path, error);
}

bool AtomicFile::Exists(const std::string& path) {
  struct stat st {};
  // lstat does not follow links, so a dangling link counts as existing.
  return ::lstat(path.c_str(), &st) == 0;
}

bool AtomicFile::Remove(const std::string& path) { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

}  // namespace engine
