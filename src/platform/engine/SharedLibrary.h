#pragma once
// A system library opened at run time by its soname (libraries only some runs need), with its
// functions looked up by name. It stays open until the process ends.
#include <atomic>
#include <mutex>
#include <string>

namespace engine {

class SharedLibrary {
 public:
  // False, with the reason in Error(), when the library cannot be opened.
  bool Open(const char* soname);
  // Sets `fn` to the named function; false (the first missing name in Error()) when absent.
  template <class Fn>
  bool Bind(const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(Find(name));
    return fn != nullptr;
  }
  const std::string& Error() const { return error_; }

 private:
  void* Find(const char* name);
  void* handle_ = nullptr;
  std::string soname_;
  std::string error_;
};

// A library's table of functions, filled once per process by the first Get: `load` opens the
// library into it and returns false with the reason when it cannot.
template <class Api>
class LoadedOnce {
 public:
  using Loader = bool (*)(Api& api, std::string& error);
  // The table, or null with the reason in *error (when given).
  const Api* Get(Loader load, std::string* error) {
    std::call_once(once_, [&] { ok_ = load(api_, error_); });
    if (!ok_ && error) *error = error_;
    return IfLoaded();
  }
  // The table if a Get has succeeded, else null (nothing is loaded).
  const Api* IfLoaded() const { return ok_ ? &api_ : nullptr; }

 private:
  std::once_flag once_;
  Api api_;
  std::atomic<bool> ok_ = false;
  std::string error_;
};

}  // namespace engine
