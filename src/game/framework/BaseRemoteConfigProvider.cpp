/*
 * Answers parameter lookups from a settings object that is made either by Init or by the first
 * default added. Init replaces that object, fills its dictionary and then reports completion, so
 * listeners of FetchComplete can already read values.
 */
#include "framework/BaseRemoteConfigProvider.h"

#include "platform/engine/ComponentRegistry.h"

namespace Tessel {

namespace {
const bool kRegistered =
    engine::ComponentType<BaseRemoteConfigProvider>("BaseRemoteConfigProvider").Register();
}  // namespace

std::optional<std::string> BaseRemoteConfigProvider::GetParameter(const std::string& key) {
  // Before any settings exist, or for an empty or blank key, there is no value. Other keys are
  // looked up exactly as given, without trimming.
  if (!_settings || key.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
  const auto& params = _settings->Parameters();
  auto it = params.find(key);
  if (it == params.end()) return std::nullopt;
  return it->second;
}

void BaseRemoteConfigProvider::Init() {
  _settings = std::make_unique<RemoteConfigSettings>();
  _settings->InitParametersDictionary();
  InvokeFetchComplete();
}

void BaseRemoteConfigProvider::AddDefaultParameter(const std::string& key, const std::string& value) {
  if (!_settings) _settings = std::make_unique<RemoteConfigSettings>();
  _settings->AddParameter(key, value);
}

void BaseRemoteConfigProvider::AddDefaultParameters(
    const std::vector<std::pair<std::string, std::string>>& parameters) {
  if (!_settings) _settings = std::make_unique<RemoteConfigSettings>();
  _settings->AddParameters(parameters);
}

void BaseRemoteConfigProvider::InvokeFetchComplete() {
  // The flag goes first so that a listener asking FetchCompleted during the event gets true.
  _fetchCompleted = true;
  FetchComplete.Invoke();
}

}  // namespace Tessel
