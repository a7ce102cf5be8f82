#pragma once
// Reads rig and animator files: typed values with errors that name the file and the key path
// ("rigs/Character.json: animations.Run.bones.armL.rotate[2].time: expected a number").
// Used by SkeletonData and AnimatorController while they parse.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"

namespace engine {

class AnimJson {
 public:
  using json = nlohmann::json;
  explicit AnimJson(std::string file) : file_(std::move(file)) {}

  // Pushes a key (or "[i]") onto the path for the scope's lifetime.
  class Scope {
   public:
    Scope(AnimJson& reader, const std::string& key) : reader_(reader) { reader_.path_.push_back(key); }
    ~Scope() { reader_.path_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    AnimJson& reader_;
  };
  static std::string Index(size_t i) { return "[" + std::to_string(i) + "]"; }

  // Throws ContentError "<file>: <path>.<key>: <message>".
  [[noreturn]] void Fail(const std::string& key, const std::string& message) const;
  std::string Where(const std::string& key) const;
  const std::string& File() const { return file_; }

  static const json* Find(const json& obj, const char* key);
  float Number(const json& obj, const char* key, float fallback);
  float RequiredNumber(const json& obj, const char* key);
  std::string String(const json& obj, const char* key, const std::string& fallback);
  std::string RequiredString(const json& obj, const char* key);
  bool Bool(const json& obj, const char* key, bool fallback);
  Vec2 Vector(const json& obj, const char* key, Vec2 fallback);
  // The member, which must be an array (an absent one reads as empty).
  const json& Array(const json& obj, const char* key);
  // The member, which must be an object (an absent one reads as empty).
  const json& Object(const json& obj, const char* key);
  // A literal colour: "#RRGGBB[AA]", [r, g, b(, a)] or a palette role "@name" looked up now.
  Color ColorValue(const json& value, const char* key);

 private:
  std::string file_;
  std::vector<std::string> path_;
};

}  // namespace engine
