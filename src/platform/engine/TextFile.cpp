/*
 * Reads a whole file through POSIX calls, checking that it opens, is a regular file and fits the
 * limit before reading any content. Failures go through one lambda that fills the optional message
 * and returns nullopt. Every return after a successful open closes the descriptor first.
 */
#include "platform/engine/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::optional<std::string> TextFile::Read(const std::string& path, std::string* error, size_t maxBytes,
                                          bool* missing) {
  if (missing) *missing = false;
  auto fail = [&](std::string why) -> std::optional<std::string> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // Non-blocking open: opening a FIFO for reading would otherwise wait for a writer forever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // Only ENOENT counts as missing; a permission error, for example, leaves the flag false.
    if (missing) *missing = errno == ENOENT;
    return fail(errno == ENOENT ? "no such file" : std::string("cannot open: ") + std::strerror(errno));
  }
  // Checking the open descriptor rather than the path means the file examined is the one read.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("not a regular file");
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    return fail("file of " + std::to_string(st.st_size) + " bytes is over the limit of " +
                std::to_string(maxBytes));
  }
  std::string content;
  // Just a size hint; the loop reads until end of file whatever fstat reported.
  content.reserve(static_cast<size_t>(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // close may overwrite errno, so it is saved first.
      const int saved = errno;
      ::close(fd);
      return fail(std::string("cannot read: ") + std::strerror(saved));
    }
    if (n == 0) break;
    content.append(buffer, static_cast<size_t>(n));
    // A file that grows while being read is held to the same limit.
    if (content.size() > maxBytes) {
      ::close(fd);
      return fail("file is over the limit of " + std::to_string(maxBytes) + " bytes");
    }
  }
  ::close(fd);
  return content;
}

}  // namespace engine
