/*
 * Fetches named values and serves them in two stages. FetchAsync picks a source and ends in
 * Finish, which keeps the values of a success in fetched_; Activate moves them to active_, where
 * GetValue and ActiveValues find them, and saves them to disk. Finish records the outcome before
 * it schedules the callback, so Info can be read from there. mutex_ guards both sets of values,
 * the loaded flag and the last outcome.
 */
#include "platform/sdk/remoteconfig/RemoteConfigService.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/sdk/core/CallLog.h"
#include "platform/sdk/core/SdkConfig.h"
#include "platform/sdk/core/Worker.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonText.h"

namespace sdk {
namespace {

constexpr const char* kService = "remote_config";

std::string ActiveFile() {
  return (std::filesystem::path(engine::DataFolder::Path()) / "remote_config" / "active.json").string();
}

struct Forced {
  FetchStatus status;
  FetchFailureReason reason;
};

// An empty result lets the fetch take its normal course, which is also what an unknown name leads
// to after the warning. The reason given with Pending is a filler, since Finish logs a reason only
// for failures.
std::optional<Forced> ForcedOutcome() {
  const std::string s = SdkConfig::Instance().String(kService, "status");
  if (s.empty() || s == "Success") return std::nullopt;
  if (s == "Pending") return Forced{FetchStatus::Pending, FetchFailureReason::Invalid};
  if (s == "Failure:Invalid") return Forced{FetchStatus::Failure, FetchFailureReason::Invalid};
  if (s == "Failure:Throttled") return Forced{FetchStatus::Failure, FetchFailureReason::Throttled};
  if (s == "Failure" || s == "Failure:Error") return Forced{FetchStatus::Failure, FetchFailureReason::Error};
  engine::Log::Warning("Service settings: unknown remote_config status '{}'; ignored", s);
  return std::nullopt;
}

}  // namespace

const char* FetchStatusName(FetchStatus status) {
  switch (status) {
    case FetchStatus::Success:
      return "Success";
    case FetchStatus::Failure:
      return "Failure";
    case FetchStatus::Pending:
      return "Pending";
  }
  // Each enumerator returns above; this answers a value outside the enumeration.
  return "Pending";
}

const char* FetchFailureReasonName(FetchFailureReason reason) {
  switch (reason) {
    case FetchFailureReason::Invalid:
      return "Invalid";
    case FetchFailureReason::Throttled:
      return "Throttled";
    case FetchFailureReason::Error:
      return "Error";
  }
  return "Error";
}

RemoteConfigService& RemoteConfigService::Instance() {
  static RemoteConfigService service;
  return service;
}

// `error` may be null and is written only on failure. The string "5" and the number 5 both become
// the text 5, so the result no longer tells which type the document had.
std::optional<RemoteConfigService::Values> RemoteConfigService::ParseValues(std::string_view text,
                                                                            std::string* error) {
  auto doc = engine::JsonReader::Parse(text, "");
  if (!doc) {
    if (error) *error = doc.error.Text();
    return std::nullopt;
  }
  if (!doc->is_object()) {
    if (error) *error = "not a JSON object";
    return std::nullopt;
  }
  Values values;
  for (auto it = doc->begin(); it != doc->end(); ++it)
    values[it.key()] = it->is_string() ? it->get<std::string>() : engine::JsonText::Dump(*it);
  return values;
}

// Call with mutex_ held. The members it changes are mutable so that the const look-ups can load
// the stored values on first use.
void RemoteConfigService::EnsureLoaded() const {
  if (loaded_) return;
  // Set before reading, so a missing or broken file is tried once and not again at each look-up;
  // Reset allows another try.
  loaded_ = true;
  const std::string path = ActiveFile();
  if (!engine::AtomicFile::Exists(path)) return;
  std::string error;
  auto text = engine::AtomicFile::Read(path, &error);
  auto values = text ? ParseValues(*text, &error) : std::nullopt;
  if (!values) {
    engine::Log::Error("Remote configuration: stored values {} unreadable ({}); starting without them", path,
                       error);
    return;
  }
  active_ = std::move(*values);
}

void RemoteConfigService::Finish(FetchStatus status, FetchFailureReason reason, std::optional<Values> values,
                                 std::function<void()> done, double latency) {
  {
    std::lock_guard lock(mutex_);
    info_.lastFetchStatus = status;
    info_.lastFetchFailureReason = reason;
    info_.hasFetched = true;
    // Other outcomes leave the values of an earlier success in fetched_, where Activate can still
    // pick them up.
    if (status == FetchStatus::Success) fetched_ = std::move(values);
  }
  nlohmann::json params = {{"status", FetchStatusName(status)}};
  if (status == FetchStatus::Failure) params["failure_reason"] = FetchFailureReasonName(reason);
  CallLog::Append(kService, "FetchResult", "", params);
  // Must stay outside the lock: with no latency and an inline worker, done runs within this call,
  // and its call to Info would block on mutex_.
  Worker::Instance().RunAfter(latency, [done = std::move(done)] {
    if (done) done();
  });
}

void RemoteConfigService::FetchAsync(double cacheExpirationSeconds, std::function<void()> done) {
  auto& config = SdkConfig::Instance();
  const double latency = config.Number(kService, "latency_seconds", 0.2);
  const std::string url = config.String(kService, "url");
  const std::string file = config.String(kService, "file");
  CallLog::Append(kService, "FetchAsync", "",
                  {{"cache_expiration_seconds", cacheExpirationSeconds},
                   {"source", !url.empty()    ? "url"
                              : !file.empty() ? "file"
                                              : "none"}});
  // A forced outcome comes before any source, and an address before a file. The log entry above
  // names the configured source even if a forced outcome keeps it from being read.
  if (auto forced = ForcedOutcome())
    return Finish(forced->status, forced->reason, std::nullopt, std::move(done), latency);

  if (!url.empty()) {
    engine::HttpRequest request{.method = "GET", .url = url, .headers = {{"Accept", "application/json"}}};
    // The response arrives after this method has returned, so the callback owns done; it is
    // mutable in order to move done on into Finish. The latency starts at the response and so adds
    // to the network time.
    engine::HttpClient::Instance().Send(
        std::move(request),
        [this, done = std::move(done), latency](const engine::HttpResponse& response) mutable {
          // Only status 200 counts as an answer; even another 2xx status ends as Error.
          if (!response.ok || response.status != 200) {
            engine::Log::Warning("Remote configuration fetch failed: {}",
                                 response.ok ? "HTTP " + std::to_string(response.status) : response.error);
            return Finish(FetchStatus::Failure, FetchFailureReason::Error, std::nullopt, std::move(done),
                          latency);
          }
          std::string error;
          auto values = ParseValues(response.body, &error);
          if (!values) {
            engine::Log::Warning("Remote configuration answer is not usable: {}", error);
            return Finish(FetchStatus::Failure, FetchFailureReason::Invalid, std::nullopt, std::move(done),
                          latency);
          }
          // Finish takes a reason for a success as well; Invalid, the default in FetchInfo, just
          // fills the place.
          Finish(FetchStatus::Success, FetchFailureReason::Invalid, std::move(values), std::move(done),
                 latency);
        });
    return;
  }
  if (!file.empty()) {
    std::filesystem::path path(file);
    if (path.is_relative()) path = std::filesystem::path(engine::DataFolder::Path()) / path;
    // Stays as it is when the read fails; ParseValues replaces it when the text was read but is
    // not a JSON object.
    std::string error = "cannot be read";
    auto text = engine::AtomicFile::Read(path.string());
    auto values = text ? ParseValues(*text, &error) : std::nullopt;
    if (!values) {
      engine::Log::Warning("Remote configuration file {}: {}", path.string(), error);
      // No text means the file could not be read, which is Error; text that could not be used is
      // Invalid.
      return Finish(FetchStatus::Failure, text ? FetchFailureReason::Invalid : FetchFailureReason::Error,
                    std::nullopt, std::move(done), latency);
    }
    return Finish(FetchStatus::Success, FetchFailureReason::Invalid, std::move(values), std::move(done),
                  latency);
  }
  // An empty map rather than nullopt, so Activate treats it as a fetched set and replaces the
  // active values with none.
  Finish(FetchStatus::Success, FetchFailureReason::Invalid, Values{}, std::move(done), latency);
}

// Activation waits for the callback of FetchAsync, so it comes after the latency too. When the
// last fetch was no success, done gets false even if values from an earlier one are still waiting.
void RemoteConfigService::FetchAndActivateAsync(std::function<void(bool)> done) {
  FetchAsync(0, [this, done = std::move(done)] {
    bool activated = false;
    if (Info().lastFetchStatus == FetchStatus::Success) activated = Activate();
    if (done) done(activated);
  });
}

bool RemoteConfigService::Activate() {
  Values values;
  {
    std::lock_guard lock(mutex_);
    // Loading has to come first: if the stored values were still unread, the next look-up would
    // read the file over the values activated here.
    EnsureLoaded();
    if (!fetched_) return false;
    active_ = std::move(*fetched_);
    // A moved-from optional still holds a value; without the reset a second Activate would succeed
    // with leftovers.
    fetched_.reset();
    // Copied so that the file is written without the lock and look-ups need not wait for the disk.
    values = active_;
  }
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [k, v] : values) doc[k] = v;
  const std::string path = ActiveFile();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // A failed write does not undo the activation: the new values hold for this run, and the result
  // is still true.
  if (!engine::AtomicFile::Write(path, engine::JsonText::Dump(doc, true)))
    engine::Log::Error("Remote configuration: activated values could not be stored in {}", path);
  CallLog::Append(kService, "Activate", "", {{"values", values.size()}});
  return true;
}

// An absent key and a key with an empty text look the same here; ActiveValues tells them apart.
std::string RemoteConfigService::GetValue(std::string_view key) const {
  std::lock_guard lock(mutex_);
  EnsureLoaded();
  auto it = active_.find(std::string(key));
  return it == active_.end() ? std::string() : it->second;
}

RemoteConfigService::Values RemoteConfigService::ActiveValues() const {
  std::lock_guard lock(mutex_);
  EnsureLoaded();
  return active_;
}

FetchInfo RemoteConfigService::Info() const {
  std::lock_guard lock(mutex_);
  return info_;
}

void RemoteConfigService::Reset() {
  std::lock_guard lock(mutex_);
  // Nothing is read yet: the next look-up or Activate loads the file, which Reset leaves
  // untouched.
  loaded_ = false;
  active_.clear();
  fetched_.reset();
  info_ = {};
}

}  // namespace sdk
