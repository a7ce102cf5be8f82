#pragma once
// Opens an address in the system browser (the "more games" button, privacy pages, the web view's
// open-in-browser button). Only http and https are accepted; xdg-open is spawned directly, never
// through a shell. Headless runs and tests only record the address.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
 public:
  // False (logged) for another scheme, a malformed address or a failed spawn.
  static bool Open(std::string_view url);
  // http:// or https:// followed by a host, with no spaces or control characters.
  static bool IsOpenable(std::string_view url);

  // Forces recording instead of spawning, also with a window. Headless engines always record.
  static void SetRecordOnly(bool recordOnly);
  // Addresses accepted while recording, oldest first.
  static std::vector<std::string> Recorded();
  static void ClearRecorded();
};

}  // namespace engine
