#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

namespace engine {
namespace {

// The library's soname: its interface has kept this number since 2006.
constexpr const char* kSoname = "libcurl.so.4";

struct Opened {
  CurlLibrary api;
  std::atomic<bool> ok = false;
  std::string error;
};

template <typename Fn>
bool Bind(void* handle, const char* name, Fn& fn, std::string& error) {
  fn = reinterpret_cast<Fn>(dlsym(handle, name));
  if (!fn && error.empty()) error = std::string(kSoname) + " has no " + name;
  return fn != nullptr;
}

Opened& State() {
  static Opened state;
  return state;
}

std::once_flag& Once() {
  static std::once_flag once;
  return once;
}

void Load(Opened& s) {
  // Never closed: curl keeps global state (TLS back end, resolver threads) until exit.
  void* h = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    const char* why = dlerror();
    s.error = std::string(kSoname) + " could not be opened: " + (why ? why : "unknown error");
    return;
  }
  CurlLibrary& a = s.api;
  std::string& e = s.error;
  bool all =
      Bind(h, "curl_global_init", a.global_init, e) & Bind(h, "curl_easy_init", a.easy_init, e) &
      Bind(h, "curl_easy_setopt", a.easy_setopt, e) & Bind(h, "curl_easy_getinfo", a.easy_getinfo, e) &
      Bind(h, "curl_easy_cleanup", a.easy_cleanup, e) & Bind(h, "curl_easy_strerror", a.easy_strerror, e) &
      Bind(h, "curl_slist_append", a.slist_append, e) & Bind(h, "curl_slist_free_all", a.slist_free_all, e) &
      Bind(h, "curl_multi_init", a.multi_init, e) & Bind(h, "curl_multi_cleanup", a.multi_cleanup, e) &
      Bind(h, "curl_multi_add_handle", a.multi_add_handle, e) &
      Bind(h, "curl_multi_remove_handle", a.multi_remove_handle, e) &
      Bind(h, "curl_multi_perform", a.multi_perform, e) &
      Bind(h, "curl_multi_info_read", a.multi_info_read, e);
  if (!all) return;
  if (CURLcode code = a.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
    e = std::string(kSoname) + " did not initialise: " + a.easy_strerror(code);
    return;
  }
  s.ok = true;
}

}  // namespace

const CurlLibrary* CurlLibrary::Open(std::string* error) {
  Opened& s = State();
  std::call_once(Once(), [&] { Load(s); });
  if (!s.ok && error) *error = s.error;
  return s.ok ? &s.api : nullptr;
}

bool CurlLibrary::IsOpen() { return State().ok; }

}  // namespace engine
