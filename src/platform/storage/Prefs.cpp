#include "platform/storage/Prefs.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonText.h"

namespace engine {
namespace {

static_assert(sizeof(int) == 4, "preference ints are 32-bit");

using Value = std::variant<int, float, std::string>;
using json = nlohmann::json;

// The file is ours but still read as outside input; the limits are far above any real store.
constexpr size_t kMaxFileBytes = 16u << 20;

struct State {
  std::map<std::string, Value, std::less<>> values;
  std::string path;
  bool isDirty = false;
};

State& Store() {
  static State state;
  return state;
}

bool SameValue(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  // Bitwise for floats so NaN counts as unchanged and -0 as a change.
  if (const float* fa = std::get_if<float>(&a))
    return std::memcmp(fa, &std::get<float>(b), sizeof(float)) == 0;
  return a == b;
}

void Set(std::string_view key, Value value) {
  auto& s = Store();
  auto it = s.values.find(key);
  if (it != s.values.end()) {
    if (SameValue(it->second, value)) return;
    it->second = std::move(value);
  } else {
    s.values.emplace(std::string(key), std::move(value));
  }
  s.isDirty = true;
}

json Encode(const Value& v) {
  if (const int* i = std::get_if<int>(&v)) return {{"i", *i}};
  if (const float* f = std::get_if<float>(&v)) {
    if (std::isnan(*f)) return {{"f", "nan"}};
    if (std::isinf(*f)) return {{"f", *f > 0 ? "inf" : "-inf"}};
    return {{"f", static_cast<double>(*f)}};
  }
  return {{"s", std::get<std::string>(v)}};
}

std::string EncodeAll(const State& s) {
  std::string out = "{";
  const char* separator = "\n";
  for (const auto& [key, value] : s.values) {
    out += separator;
    out += "  " + JsonText::Dump(json(key)) + ": " + JsonText::Dump(Encode(value));
    separator = ",\n";
  }
  out += s.values.empty() ? "}\n" : "\n}\n";
  return out;
}

// nullopt for an entry in none of the three forms. A number outside its type's range is
// clamped into it and `note` says so, so one bad entry costs neither its neighbours nor itself.
std::optional<Value> Decode(const json& entry, std::string& note) {
  if (!entry.is_object() || entry.size() != 1) return std::nullopt;
  // Not items(): its proxy is a temporary, and the bindings would outlive it.
  auto it = entry.begin();
  const std::string& type = it.key();
  const json& v = it.value();
  if (type == "i" && v.is_number_unsigned()) {
    if (v.get<uint64_t>() <= INT32_MAX) return static_cast<int>(v.get<uint64_t>());
    note = JsonText::Dump(v) + " is over the integer range, clamped to " + std::to_string(INT32_MAX);
    return INT32_MAX;
  }
  if (type == "i" && v.is_number_integer()) {
    const int64_t i = v.get<int64_t>();
    if (i >= INT32_MIN && i <= INT32_MAX) return static_cast<int>(i);
    const int clamped = i < 0 ? INT32_MIN : INT32_MAX;
    note = JsonText::Dump(v) + " is outside the integer range, clamped to " + std::to_string(clamped);
    return clamped;
  }
  if (type == "f" && v.is_number()) {
    const double d = v.get<double>();
    if (std::fabs(d) <= FLT_MAX) return static_cast<float>(d);
    note = JsonText::Dump(v) + " is outside the float range, clamped";
    return d < 0 ? -FLT_MAX : FLT_MAX;
  }
  if (type == "f" && v == "nan") return std::nanf("");
  if (type == "f" && v == "inf") return INFINITY;
  if (type == "f" && v == "-inf") return -INFINITY;
  if (type == "s" && v.is_string()) return v.get<std::string>();
  return std::nullopt;
}

// The reason the file cannot be loaded at all, or nullopt when values now hold its content;
// entries that had to be dropped or clamped are listed in `problems`.
std::optional<std::string> Load(const std::string& path, State& s, std::vector<std::string>& problems) {
  std::string error;
  const auto text = AtomicFile::Read(path, &error);
  if (!text) return "cannot read it: " + error;
  const auto doc = JsonReader::Parse(*text, "", kMaxFileBytes);
  if (!doc) return doc.error.Text();
  if (!doc->is_object()) return std::string("the top level is not an object");
  for (const auto& [key, entry] : doc->items()) {
    std::string note;
    auto value = Decode(entry, note);
    if (!value) {
      problems.push_back("key \"" + key + "\" holds " + JsonText::Dump(entry).substr(0, 80) + "; dropped");
      continue;
    }
    if (!note.empty()) problems.push_back("key \"" + key + "\": " + note);
    s.values.emplace(key, std::move(*value));
  }
  return std::nullopt;
}

std::string FreeAsideName(const std::string& path) {
  std::string aside = path + ".broken";
  for (int n = 1; AtomicFile::Exists(aside); ++n) aside = path + ".broken." + std::to_string(n);
  return aside;
}

// A copy of a file whose entries were partly dropped or clamped, so the next Save loses nothing
// a person might still want to look at.
void KeepCopy(const std::string& path, const std::vector<std::string>& problems) {
  for (const auto& p : problems) Log::Error("Prefs: {}: {}", path, p);
  const std::string aside = FreeAsideName(path);
  std::string error;
  const auto text = AtomicFile::Read(path, &error);
  if (text && AtomicFile::Write(aside, *text, &error))
    Log::Error("Prefs: {} kept the other entries; the original is copied to {}", path, aside);
  else
    Log::Error("Prefs: {} kept the other entries; no copy of the original could be made: {}", path, error);
}

// Renames a broken file out of the way so the next Save cannot overwrite what it held.
void SetAside(const std::string& path, const std::string& reason) {
  const std::string aside = FreeAsideName(path);
  if (std::rename(path.c_str(), aside.c_str()) == 0) {
    Log::Error("Prefs: {} is broken ({}); kept aside as {}, starting empty", path, reason, aside);
  } else {
    Log::Error("Prefs: {} is broken ({}) and could not be kept aside as {}: {}; starting empty", path, reason,
               aside, std::strerror(errno));
  }
}

}  // namespace

void Prefs::Open(const std::string& filePath) {
  auto& s = Store();
  if (s.isDirty)
    Log::Warning("Prefs: unsaved changes to {} dropped on opening {}",
                 s.path.empty() ? "the in-memory store" : s.path, filePath);
  s = State{};
  s.path = filePath;
  if (!AtomicFile::Exists(filePath)) return;
  std::vector<std::string> problems;
  if (const auto reason = Load(filePath, s, problems)) {
    s.values.clear();
    SetAside(filePath, *reason);
  } else if (!problems.empty()) {
    KeepCopy(filePath, problems);
    s.isDirty = true;
  }
}

std::optional<std::string> Prefs::CheckFile(const std::string& filePath) {
  if (!AtomicFile::Exists(filePath)) return std::nullopt;
  State scratch;
  std::vector<std::string> problems;  // entries the game would drop or clamp: still a loadable file
  return Load(filePath, scratch, problems);
}

void Prefs::Close() { Store() = State{}; }
const std::string& Prefs::FilePath() { return Store().path; }

bool Prefs::HasKey(std::string_view key) { return Store().values.contains(key); }

int Prefs::GetInt(std::string_view key, int def) {
  const auto& values = Store().values;
  const auto it = values.find(key);
  const int* v = it == values.end() ? nullptr : std::get_if<int>(&it->second);
  return v ? *v : def;
}

std::optional<int> Prefs::TryGetInt(std::string_view key) {
  const auto& values = Store().values;
  const auto it = values.find(key);
  const int* v = it == values.end() ? nullptr : std::get_if<int>(&it->second);
  return v ? std::optional<int>(*v) : std::nullopt;
}

float Prefs::GetFloat(std::string_view key, float def) {
  const auto& values = Store().values;
  const auto it = values.find(key);
  const float* v = it == values.end() ? nullptr : std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string Prefs::GetString(std::string_view key, std::string_view def) {
  const auto& values = Store().values;
  const auto it = values.find(key);
  const std::string* v = it == values.end() ? nullptr : std::get_if<std::string>(&it->second);
  return v ? *v : std::string(def);
}

void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Prefs::DeleteKey(std::string_view key) {
  auto& s = Store();
  const auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.values.erase(it);
  s.isDirty = true;
}

void Prefs::DeleteAll() {
  auto& s = Store();
  if (s.values.empty()) return;
  s.values.clear();
  s.isDirty = true;
}

bool Prefs::Save() {
  auto& s = Store();
  // A clean store still creates its file once, so the data folder shows the store exists.
  if (!s.isDirty && (s.path.empty() || AtomicFile::Exists(s.path))) return true;
  if (!s.path.empty()) {
    std::string error;
    if (!AtomicFile::Write(s.path, EncodeAll(s), &error)) {
      Log::Error("Prefs: cannot save {}: {}", s.path, error);
      return false;
    }
  }
  s.isDirty = false;
  return true;
}

bool Prefs::IsDirty() { return Store().isDirty; }

}  // namespace engine
