#pragma once
// An event wired in content: a list of calls on scene objects, run in order when it is raised.
// In a content file it is a list of {"target": id, "method": "SetActive", "argument": false}.
// The engine knows "SetActive" (argument bool) and "Destroy"; game components add their own
// methods under "Type.Method" with RegisterMethod, and a file naming an unknown one fails to load.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"

namespace engine {

struct SceneCall {
  Ref<GameObject> target;
  std::string method;
  nlohmann::json argument;  // null when the method takes none
};

class SceneEvent {
 public:
  using Method = std::function<void(GameObject& target, const nlohmann::json& argument)>;

  std::vector<SceneCall> calls;

  // Runs every call whose target still exists; an exception ends only its own call (logged).
  void Invoke() const;
  bool Empty() const { return calls.empty(); }

  // Registers a callable method once (static initialisation); true for the static it sets.
  static bool RegisterMethod(const std::string& name, Method method);
  static bool HasMethod(const std::string& name);
  // A method without argument on the target's first component of type T (skipped without one).
  template <class T>
  static bool RegisterMethod(const std::string& name, void (T::*method)()) {
    return RegisterMethod(name, [method](GameObject& g, const nlohmann::json&) {
      if (T* c = g.GetComponent<T>()) (c->*method)();
    });
  }
};

template <>
struct FieldCodec<SceneCall> {
  static void Read(const nlohmann::json& j, SceneCall& out, LoadContext& ctx);
  static nlohmann::json Write(const SceneCall& v);
};

template <>
struct FieldCodec<SceneEvent> {
  static void Read(const nlohmann::json& j, SceneEvent& out, LoadContext& ctx) {
    FieldCodec<std::vector<SceneCall>>::Read(j, out.calls, ctx);
  }
  static nlohmann::json Write(const SceneEvent& v) {
    return FieldCodec<std::vector<SceneCall>>::Write(v.calls);
  }
};

}  // namespace engine
