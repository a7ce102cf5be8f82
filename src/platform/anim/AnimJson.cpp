/*
 * Reads typed members out of parsed JSON and turns a wrong type into a ContentError that carries
 * the file and key path. A parser opens a Scope for each level it descends, which keeps path_ in
 * step with its position, and Fail joins that path with the offending key. The optional readers
 * return a fallback for an absent member, while the Required ones fail.
 */
#include "platform/anim/AnimJson.h"

#include "platform/engine/ColorPalette.h"
#include "platform/engine/LoadContext.h"

namespace engine {
// Joins the non-empty path parts with dots, but puts no dot before an index: "Run", "rotate",
// "[2]" with key "time" gives "Run.rotate[2].time".
std::string AnimJson::Where(const std::string& key) const {
  std::string where;
  for (auto& p : path_) {
    if (p.empty()) continue;
    if (!where.empty() && p[0] != '[') where += '.';
    where += p;
  }
  if (!key.empty()) {
    if (!where.empty() && key[0] != '[') where += '.';
    where += key;
  }
  return where;
}

void AnimJson::Fail(const std::string& key, const std::string& message) const {
  std::string where = Where(key);
  throw ContentError(file_ + ": " + (where.empty() ? "" : where + ": ") + message);
}

// Null means absent or that obj is not an object; a member holding JSON null is still found.
const AnimJson::json* AnimJson::Find(const json& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

// Only an absent member takes the fallback; an explicit null fails as a wrong type.
float AnimJson::Number(const json& obj, const char* key, float fallback) {
  const json* v = Find(obj, key);
  if (!v) return fallback;
  if (!v->is_number()) Fail(key, "expected a number, got " + v->dump());
  return v->get<float>();
}

float AnimJson::RequiredNumber(const json& obj, const char* key) {
  if (!Find(obj, key)) Fail(key, "missing number");
  // The fallback 0 is never used here, as the member is known to exist.
  return Number(obj, key, 0);
}

std::string AnimJson::String(const json& obj, const char* key, const std::string& fallback) {
  const json* v = Find(obj, key);
  // Unlike the number and bool readers, this one lets an explicit null stand for an absent text.
  if (!v || v->is_null()) return fallback;
  if (!v->is_string()) Fail(key, "expected a text, got " + v->dump());
  return v->get<std::string>();
}

std::string AnimJson::RequiredString(const json& obj, const char* key) {
  const json* v = Find(obj, key);
  if (!v || !v->is_string() || v->get<std::string>().empty())
    Fail(key, v ? "expected a non-empty text, got " + v->dump() : "missing text");
  return v->get<std::string>();
}

bool AnimJson::Bool(const json& obj, const char* key, bool fallback) {
  const json* v = Find(obj, key);
  if (!v) return fallback;
  if (!v->is_boolean()) Fail(key, "expected true or false, got " + v->dump());
  return v->get<bool>();
}

Vec2 AnimJson::Vector(const json& obj, const char* key, Vec2 fallback) {
  const json* v = Find(obj, key);
  if (!v) return fallback;
  if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
    Fail(key, "expected [x, y], got " + v->dump());
  return {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

const AnimJson::json& AnimJson::Array(const json& obj, const char* key) {
  // Static, so the reference returned for an absent member stays valid after the call.
  static const json kEmpty = json::array();
  const json* v = Find(obj, key);
  if (!v) return kEmpty;
  // The dump is cut to 60 characters to keep a large value from flooding the message.
  if (!v->is_array()) Fail(key, "expected a list, got " + v->dump().substr(0, 60));
  return *v;
}

const AnimJson::json& AnimJson::Object(const json& obj, const char* key) {
  static const json kEmpty = json::object();
  const json* v = Find(obj, key);
  if (!v) return kEmpty;
  if (!v->is_object()) Fail(key, "expected an object, got " + v->dump().substr(0, 60));
  return *v;
}

Color AnimJson::ColorValue(const json& value, const char* key) {
  Color c;
  if (value.is_string()) {
    std::string s = value.get<std::string>();
    if (!s.empty() && s[0] == '@') {
      auto found = ColorPalette::Find(s.substr(1));
      if (!found) Fail(key, "the palette has no colour role '" + s.substr(1) + "'");
      return *found;
    }
    // Text that does not parse as hex falls through to the Fail at the end.
    if (Color::FromHex(s.c_str(), c)) return c;
  } else if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    // Alpha starts at 1, so [1, 0, 0] reads as opaque red.
    float v[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < value.size(); ++i) {
      if (!value[i].is_number()) Fail(key, "expected a colour [r, g, b, a], got " + value.dump());
      v[i] = value[i].get<float>();
    }
    return {v[0], v[1], v[2], v[3]};
  }
  Fail(key, "expected a colour \"#RRGGBB\", \"@role\" or [r, g, b, a], got " + value.dump());
}

}  // namespace engine
