#pragma once
// Content assets built from JSON files, each file read and built once per content root.
// A file that cannot be read or built is not kept, so fixing it on disk and asking again works.
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Log.h"

namespace engine {

template <class T>
class AssetCache {
 public:
  // The asset of `file` (relative to the content root). `build(doc, file)` returns a
  // shared_ptr<T> and may throw ContentError. nullptr with `error` set on any failure.
  template <class Build>
  std::shared_ptr<const T> Get(const std::string& file, Build&& build, std::string& error) {
    const std::string path = Engine::Current().ContentRoot() + "/" + file;
    if (auto it = items_.find(path); it != items_.end()) return it->second;
    const JsonResult doc = JsonReader::ReadFile(path);
    if (!doc) {
      error = doc.error.Text();
      return nullptr;
    }
    try {
      std::shared_ptr<const T> asset = build(*doc, file);
      items_[path] = asset;
      return asset;
    } catch (const ContentError& e) {
      error = e.what();
      return nullptr;
    }
  }
  // A named asset "<folder>/<name>.json": fromJson(doc, file) builds it and its `name` is set.
  // Failures are logged as "<kind> '<name>': <error>" and give nullptr.
  template <class FromJson>
  std::shared_ptr<const T> LoadNamed(const char* kind, const std::string& folder, const std::string& name,
                                     FromJson&& fromJson) {
    std::string error;
    auto asset = Get(
        folder + "/" + name + ".json",
        [&](const nlohmann::json& doc, const std::string& file) {
          auto built = fromJson(doc, file);
          built->name = name;
          return std::shared_ptr<const T>(std::move(built));
        },
        error);
    if (!asset) Log::Error("{} '{}': {}", kind, name, error);
    return asset;
  }
  void Clear() { items_.clear(); }

 private:
  std::map<std::string, std::shared_ptr<const T>> items_;
};

}  // namespace engine
