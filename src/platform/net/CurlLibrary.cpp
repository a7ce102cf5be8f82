/*
 * Loads libcurl at run time and fills a table of pointers to its functions. Open hands Load to a
 * single process-wide holder; Load binds the functions, then runs curl's global initialisation,
 * and a failure at either step leaves a reason in the error string.
 */
#include "platform/net/CurlLibrary.h"

#include <string>

#include "platform/engine/SharedLibrary.h"

namespace engine {
namespace {

// The library's soname: its interface has kept this number since 2006.
constexpr const char* kSoname = "libcurl.so.4";

LoadedOnce<CurlLibrary>& Loaded() {
  static LoadedOnce<CurlLibrary> loaded;
  return loaded;
}

bool Load(CurlLibrary& a, std::string& error) {
  // Never closed: curl keeps global state (TLS back end, resolver threads) until exit.
  SharedLibrary lib;
  // && skips binding when the library did not open, while the single & still tries each function
  // after one fails.
  const bool all =
      lib.Open(kSoname) &&
      lib.Bind("curl_global_init", a.global_init) & lib.Bind("curl_easy_init", a.easy_init) &
          lib.Bind("curl_easy_setopt", a.easy_setopt) & lib.Bind("curl_easy_getinfo", a.easy_getinfo) &
          lib.Bind("curl_easy_cleanup", a.easy_cleanup) & lib.Bind("curl_easy_strerror", a.easy_strerror) &
          lib.Bind("curl_slist_append", a.slist_append) & lib.Bind("curl_slist_free_all", a.slist_free_all) &
          lib.Bind("curl_multi_init", a.multi_init) & lib.Bind("curl_multi_cleanup", a.multi_cleanup) &
          lib.Bind("curl_multi_add_handle", a.multi_add_handle) &
          lib.Bind("curl_multi_remove_handle", a.multi_remove_handle) &
          lib.Bind("curl_multi_perform", a.multi_perform) &
          lib.Bind("curl_multi_info_read", a.multi_info_read);
  error = lib.Error();
  if (!all) return false;
  // Runs only with the full table bound, since the failure path itself calls easy_strerror.
  if (CURLcode code = a.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
    error = std::string(kSoname) + " did not initialise: " + a.easy_strerror(code);
    return false;
  }
  return true;
}

}  // namespace

const CurlLibrary* CurlLibrary::Open(std::string* error) { return Loaded().Get(Load, error); }

bool CurlLibrary::IsOpen() { return Loaded().IfLoaded() != nullptr; }

}  // namespace engine
