#pragma once
// What a field reader needs from the content loader while one file is read: deferred object
// references (resolved after every object of the file exists) and errors that name the place.
#include <functional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;

// A content file that cannot be loaded; the message names file, object and field.
struct ContentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // `id` is an object id of the file being read (or null). `bind` runs after all objects exist.
  virtual void DeferObjectRef(const nlohmann::json& id, std::function<void(GameObject*)> bind) = 0;
  // Throws ContentError with the file, object and field being read.
  [[noreturn]] virtual void Fail(const std::string& message) = 0;
};

}  // namespace engine
