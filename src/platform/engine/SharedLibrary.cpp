/*
 * Thin layer over dlopen and dlsym in which opening and lookup share one error string.
 */
#include "platform/engine/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

bool SharedLibrary::Open(const char* soname) {
  soname_ = soname;
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error_ = soname_ + " could not be opened: " + (why ? why : "unknown error");
  }
  return handle_ != nullptr;
}

void* SharedLibrary::Find(const char* name) {
  void* fn = handle_ ? dlsym(handle_, name) : nullptr;
  // Only the first failure is kept, so a failed Open is not masked by later lookups.
  if (!fn && error_.empty()) error_ = soname_ + " has no " + name;
  return fn;
}

}  // namespace engine
