/*
 * Answers certificate requests from a JSON file in the data folder. Send works out the response at
 * once through Answer and leaves only the callback to the main-thread queue. Answer logs the call,
 * checks for credentials and routes by method and path to Issue or Lookup. Both read the file
 * afresh through Load, so no certificates are held in memory between calls.
 */
#include "platform/sdk/impact/LocalImpactService.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"
#include "platform/sdk/core/CallLog.h"
#include "platform/sdk/core/IsoTime.h"
#include "platform/sdk/core/MainThreadQueue.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"

namespace sdk {
namespace {
constexpr const char* kAddPath = "/api/v1/certificate/add";
constexpr const char* kGetPath = "/api/v1/certificate/";

// ok is true for error statuses too, so a caller has to look at status to tell a refusal from a
// success.
engine::HttpResponse Reply(long status, const nlohmann::json& body) {
  return engine::HttpResponse{.ok = true, .status = status, .body = body.dump(), .headers = {}, .error = {}};
}
engine::HttpResponse Error(long status, const std::string& message) {
  return Reply(status, nlohmann::json{{"error", message}});
}

// The path of an address, without scheme, host and query.
std::string PathOf(const std::string& url) {
  size_t start = url.find("://");
  start = url.find('/', start == std::string::npos ? 0 : start + 3);
  if (start == std::string::npos) return "/";
  // Without a query or fragment the length comes from npos, and substr clips it to the end of the
  // text.
  return url.substr(start, url.find_first_of("?#", start) - start);
}

// Works on raw text because the file may no longer parse. At most 12 digits are read after each
// prefix, which keeps n well inside int64_t. A text with LOCAL-000007 and LOCAL-000012 gives 12,
// one without any number gives 0.
int64_t HighestNumberIn(const std::string& text) {
  int64_t highest = 0;
  for (size_t at = text.find("LOCAL-"); at != std::string::npos; at = text.find("LOCAL-", at + 6)) {
    int64_t n = 0;
    size_t i = at + 6;
    for (; i < text.size() && i < at + 18 && text[i] >= '0' && text[i] <= '9'; ++i)
      n = n * 10 + (text[i] - '0');
    if (i > at + 6) highest = std::max(highest, n);
  }
  return highest;
}

// Tests only that something follows the six characters of "Basic "; the value is not decoded, and
// the header name and scheme must match in exact case.
bool HasBasicAuth(const engine::HttpRequest& request) {
  for (const auto& [name, value] : request.headers)
    if (name == "Authorization" && value.rfind("Basic ", 0) == 0 && value.size() > 6) return true;
  return false;
}
}  // namespace

LocalImpactService& LocalImpactService::Instance() {
  static LocalImpactService service;
  return service;
}

void LocalImpactService::Send(const engine::HttpRequest& request,
                              std::function<void(const engine::HttpResponse&)> done) {
  engine::HttpResponse response = Answer(request);
  MainThreadQueue::Instance().Post([response = std::move(response), done = std::move(done)] {
    if (done) done(response);
  });
}

engine::HttpResponse LocalImpactService::Answer(const engine::HttpRequest& request) {
  const std::string path = PathOf(request.url);
  CallLog::Append("impact_service", request.method, path, {});
  if (!HasBasicAuth(request)) return Error(401, "missing credentials");
  if (request.method == "POST" && path == kAddPath) return Issue(request);
  // The add path also begins with kGetPath; without the last test a GET on it would look up a
  // certificate called "add".
  if (request.method == "GET" && path.rfind(kGetPath, 0) == 0 && path != kAddPath)
    return Lookup(path.substr(std::string(kGetPath).size()));
  return Error(404, "no such endpoint");
}

// Returns a store with an integer "next" and an object "certificates", which Issue and Lookup rely
// on without checking. When there is no file, numbering starts at 1 and nothing is written yet.
nlohmann::json LocalImpactService::Load() {
  const std::string file = engine::DataFolder::File(kFileName);
  nlohmann::json store = {{"next", 1}, {"certificates", nlohmann::json::object()}};
  if (!engine::AtomicFile::Exists(file)) return store;
  engine::JsonResult doc = engine::JsonReader::ReadFile(file);
  // On a non-const object, [] adds an absent member as null, which then fails the type test like a
  // member of the wrong type.
  if (!doc || !doc->is_object() || !(*doc)["next"].is_number_integer() ||
      !(*doc)["certificates"].is_object()) {
    engine::Log::Error("Impact stand-in: {} is unreadable ({}); it is kept aside and a new one started", file,
                       doc ? "unexpected members" : doc.error.Text());
    // Numbering goes on after the highest id the broken file still shows: an id a player may
    // have stored is never handed out again.
    store["next"] = HighestNumberIn(engine::AtomicFile::Read(file).value_or("")) + 1;
    std::rename(file.c_str(), (file + ".broken").c_str());
    // Written now because the broken file has been moved away: if the caller is only a look-up,
    // the next Load would otherwise find no file and number from 1 again.
    Store(store);
    return store;
  }
  return *doc;
}

bool LocalImpactService::Store(const nlohmann::json& store) {
  std::string error;
  if (engine::AtomicFile::Write(engine::DataFolder::File(kFileName), store.dump(1), &error)) return true;
  engine::Log::Error("Impact stand-in: could not write its certificates: {}", error);
  return false;
}

engine::HttpResponse LocalImpactService::Issue(const engine::HttpRequest& request) {
  engine::JsonResult body = engine::JsonReader::Parse(request.body, "certificate request");
  if (!body || !body->is_object()) return Error(400, "the body is not a JSON object");
  nlohmann::json store = Load();
  const int64_t number = store["next"].get<int64_t>();
  char id[32];
  // Number 7 becomes LOCAL-000007. Six digits are a minimum, so larger numbers just get longer,
  // and the longest int64_t still fits the buffer.
  std::snprintf(id, sizeof id, "LOCAL-%06lld", static_cast<long long>(number));
  const nlohmann::json certificate = {{"certificate_id", id},
                                      {"certificate_url", std::string(kPageBase) + id},
                                      {"issued_at", UtcNowIso()},
                                      {"impact_qty", body->value("impact_qty", 0)},
                                      {"remote_user_id", body->value("remote_user_id", "")}};
  // The raised number and the certificate go to disk in the same write, so the two cannot fall out
  // of step.
  store["next"] = number + 1;
  store["certificates"][id] = certificate;
  // A certificate that is not on disk would be lost for the later look-up: report a failure.
  if (!Store(store)) return Error(503, "the certificate could not be stored");
  return Reply(200, certificate);
}

engine::HttpResponse LocalImpactService::Lookup(const std::string& id) {
  nlohmann::json store = Load();
  const nlohmann::json& all = store["certificates"];
  // The key must be tested first: the store is const here, and [] on a const object requires the
  // key to exist.
  if (id.empty() || !all.contains(id)) return Error(404, "certificate not found");
  return Reply(200, all[id]);
}

}  // namespace sdk
