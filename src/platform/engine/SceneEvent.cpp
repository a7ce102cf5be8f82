/*
 * Keeps a table of named methods and runs an event's calls through it. Loading checks each name
 * against the table, so a component's methods must be registered before content that names them is
 * read. Invoke looks up target and method again for each call.
 */
#include "platform/engine/SceneEvent.h"

#include <exception>
#include <map>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"

namespace engine {

namespace {

// A function-local static, so registrations from other files' static initialisers find the map
// built. SetActive takes a missing or non-boolean argument as true.
std::map<std::string, SceneEvent::Method>& Methods() {
  static std::map<std::string, SceneEvent::Method> methods = {
      {"SetActive",
       [](GameObject& g, const nlohmann::json& a) { g.SetActive(a.is_boolean() ? a.get<bool>() : true); }},
      {"Destroy", [](GameObject& g, const nlohmann::json&) { engine::Destroy(&g); }},
  };
  return methods;
}

}  // namespace

bool SceneEvent::RegisterMethod(const std::string& name, Method method) {
  // Registering a name again replaces the earlier method.
  Methods()[name] = std::move(method);
  return true;
}

bool SceneEvent::HasMethod(const std::string& name) { return Methods().count(name) > 0; }

void SceneEvent::Invoke() const {
  // A copy: a call may destroy the owner of this event.
  const std::vector<SceneCall> pending = calls;
  for (const SceneCall& call : pending) {
    // Resolved only when its turn comes, since an earlier call may have removed the target.
    GameObject* target = call.target.Get();
    if (!target) continue;
    auto it = Methods().find(call.method);
    if (it == Methods().end()) continue;
    try {
      it->second(*target, call.argument);
    } catch (const std::exception& e) {
      Log::Error("SceneEvent: '{}' on '{}' failed: {}", call.method, target->Name(), e.what());
    }
  }
}

void FieldCodec<SceneCall>::Read(const nlohmann::json& j, SceneCall& out, LoadContext& ctx) {
  if (!j.is_object() || !j.contains("method") || !j["method"].is_string())
    ctx.Fail("expected {\"target\": id, \"method\": name}, got " + j.dump());
  out.method = j["method"].get<std::string>();
  if (!SceneEvent::HasMethod(out.method)) ctx.Fail("unknown event method '" + out.method + "'");
  out.argument = j.value("argument", nlohmann::json());
  FieldCodec<Ref<GameObject>>::Read(j.value("target", nlohmann::json()), out.target, ctx);
}

nlohmann::json FieldCodec<SceneCall>::Write(const SceneCall& v) {
  nlohmann::json j = {{"target", FieldCodec<Ref<GameObject>>::Write(v.target)}, {"method", v.method}};
  // Left out when null; Read turns a missing argument back into null, so the call survives a round
  // trip.
  if (!v.argument.is_null()) j["argument"] = v.argument;
  return j;
}

}  // namespace engine
