#pragma once
// A system library opened at run time by its soname (libraries only some runs need), with its
// functions looked up by name. It stays open until the process ends.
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

}  // namespace engine
