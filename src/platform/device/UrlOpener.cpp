/*
 * Checks a web address, then either starts the desktop's opener on it as a separate process or
 * adds it to a list. Open tests the address first, asks next whether to record, and spawns only
 * when neither step has ended the call. The record flag and the list live in one state object, and
 * its mutex is held whenever they are read or changed.
 */
#include "platform/device/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

extern char** environ;

namespace engine {
namespace {

struct State {
  std::mutex mutex;
  bool recordOnly = false;
  std::vector<std::string> recorded;
};

State& Opener() {
  static State state;
  return state;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // The size test comes first because std::equal reads as many characters of text as the prefix
  // has.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// Having no current engine counts as recording too. The lock ends with this call, so Open can then
// take the non-recursive mutex itself.
bool ShouldRecord() {
  const Engine* engine = Engine::TryCurrent();
  std::lock_guard lock(Opener().mutex);
  return Opener().recordOnly || !engine || engine->Options().headless;
}

}  // namespace

bool UrlOpener::IsOpenable(std::string_view url) {
  size_t hostStart;
  if (StartsWithNoCase(url, "https://"))
    hostStart = 8;
  else if (StartsWithNoCase(url, "http://"))
    hostStart = 7;
  else
    return false;
  if (url.size() > 8192 || url.size() == hostStart) return false;
  // A leading '-' could be taken as an option by the opener; spaces and controls are not URL text.
  if (url[hostStart] == '/' || url[hostStart] == '-') return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    // With a signed char, bytes from 0x80 up would be negative and fail the test below as
    // controls.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

bool UrlOpener::Open(std::string_view url) {
  if (!IsOpenable(url)) {
    Log::Warning("UrlOpener: refusing to open '{}' (only http and https addresses)", url.substr(0, 200));
    return false;
  }
  if (ShouldRecord()) {
    std::lock_guard lock(Opener().mutex);
    Opener().recorded.emplace_back(url);
    Log::Info("UrlOpener: would open {}", url);
    return true;
  }
  // A string_view need not end in a zero byte, which argv strings must.
  const std::string address(url);
  char program[] = "xdg-open";
  char* argv[] = {program, const_cast<char*>(address.c_str()), nullptr};
  pid_t pid = 0;
  // The error number is the return value, so strerror gets it without errno.
  const int error = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Error("UrlOpener: cannot start xdg-open: {}", std::strerror(error));
    return false;
  }
  // Reaped off the main thread so the browser's start-up never stalls a frame.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  // True means only that the process started, not that a page came up.
  return true;
}

void UrlOpener::SetRecordOnly(bool recordOnly) {
  std::lock_guard lock(Opener().mutex);
  Opener().recordOnly = recordOnly;
}

std::vector<std::string> UrlOpener::Recorded() {
  std::lock_guard lock(Opener().mutex);
  return Opener().recorded;
}

void UrlOpener::ClearRecorded() {
  std::lock_guard lock(Opener().mutex);
  Opener().recorded.clear();
}

}  // namespace engine
