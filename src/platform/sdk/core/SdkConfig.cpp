/*
 * Builds one JSON settings object from layered files and answers typed lookups in it. Reload
 * starts empty, merges the content folder's sdk.json, then its headless section in headless runs,
 * then the data folder's sdk.json; later layers win. The first lookup or Override triggers the
 * load, unless Set has already supplied the settings. Lookups return the caller's fallback when a
 * key is missing or of the wrong type.
 */
#include "platform/sdk/core/SdkConfig.h"

#include "platform/engine/Engine.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonText.h"

namespace sdk {
namespace {

// A missing file is passed over silently; an unreadable one, or one that is not an object, is
// logged and leaves `into` unchanged.
void MergeFile(nlohmann::json& into, const std::string& path) {
  if (!engine::AtomicFile::Exists(path)) return;
  auto value = engine::JsonReader::ReadFile(path);
  if (!value || !value->is_object()) {
    engine::Log::Error("Service settings {}; skipped",
                       value ? path + ": not a JSON object" : value.error.Text());
    return;
  }
  SdkConfig::Merge(into, *value);
}

}  // namespace

SdkConfig& SdkConfig::Instance() {
  static SdkConfig config;
  return config;
}

// Objects merge key by key and other values replace: {"a":{"x":1,"y":2}} with {"a":{"y":3}} over
// it gives {"a":{"x":1,"y":3}}. A null `over` changes nothing, but a null under a key replaces
// that key's value.
void SdkConfig::Merge(nlohmann::json& base, const nlohmann::json& over) {
  if (over.is_null()) return;
  if (!base.is_object() || !over.is_object()) {
    base = over;
    return;
  }
  for (auto it = over.begin(); it != over.end(); ++it) {
    if (it.value().is_object() && base.contains(it.key()) && base[it.key()].is_object())
      Merge(base[it.key()], it.value());
    else
      base[it.key()] = it.value();
  }
}

void SdkConfig::Reload() {
  nlohmann::json merged = nlohmann::json::object();
  auto* e = engine::Engine::TryCurrent();
  if (e && !e->ContentRoot().empty()) MergeFile(merged, e->ContentRoot() + "/sdk.json");
  // A headless run steps far faster than real time: its "headless" section (answers without
  // latency) goes over the defaults, and the data folder's file still has the last word.
  if (auto it = merged.find("headless"); it != merged.end()) {
    // Copied first, because the erase destroys the element `it` points to.
    const nlohmann::json headless = *it;
    merged.erase(it);
    if (e && e->Options().headless) Merge(merged, headless);
  }
  MergeFile(merged, engine::DataFolder::File("sdk.json"));
  std::lock_guard lock(mutex_);
  config_ = std::move(merged);
  loaded_ = true;
}

void SdkConfig::Set(nlohmann::json merged) {
  std::lock_guard lock(mutex_);
  config_ = merged.is_object() ? std::move(merged) : nlohmann::json::object();
  loaded_ = true;
}

void SdkConfig::Override(const nlohmann::json& overrides) {
  // Loading first keeps a later first lookup from reloading over these values; it comes before the
  // lock because Reload takes the lock itself.
  EnsureLoaded();
  std::lock_guard lock(mutex_);
  if (overrides.is_object()) Merge(config_, overrides);
}

void SdkConfig::EnsureLoaded() {
  {
    std::lock_guard lock(mutex_);
    if (loaded_) return;
  }
  Reload();
}

nlohmann::json SdkConfig::Section(std::string_view service) {
  EnsureLoaded();
  std::lock_guard lock(mutex_);
  auto it = config_.find(std::string(service));
  if (it == config_.end() || !it->is_object()) return nlohmann::json::object();
  // Returned as a copy, so callers search it without holding the lock.
  return *it;
}

double SdkConfig::Number(std::string_view service, std::string_view key, double fallback) {
  auto section = Section(service);
  auto it = section.find(std::string(key));
  // Integers pass too: 1 reads as 1.0, while the text "1" gives the fallback.
  return it != section.end() && it->is_number() ? it->get<double>() : fallback;
}

bool SdkConfig::Bool(std::string_view service, std::string_view key, bool fallback) {
  auto section = Section(service);
  auto it = section.find(std::string(key));
  return it != section.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::string SdkConfig::String(std::string_view service, std::string_view key, std::string fallback) {
  auto section = Section(service);
  auto it = section.find(std::string(key));
  return it != section.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace sdk
