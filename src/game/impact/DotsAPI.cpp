/*
 * Builds certificate requests from the configuration, sends them and turns each reply into one
 * callback. PostRestLib and Get differ in method, path and whether the returned id is stored; both
 * go through Send, which checks the address and picks the local service or the HTTP client. The
 * completion tests transport, status and body in that order before it touches URL or the
 * preferences. Settings are read anew for every request, so a changed configuration applies from
 * the next call.
 */
#include "impact/DotsAPI.h"

#include <cstdlib>

#include "impact/Body.h"
#include "impact/DotsConstants.h"
#include "impact/Response.h"
#include "platform/engine/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/sdk/core/SdkConfig.h"
#include "platform/sdk/impact/LocalImpactService.h"
#include "platform/storage/Prefs.h"

namespace ZudeDoz::Scripts::Controllers {
namespace {
constexpr const char* kSection = "impact_service";
int g_pending = 0;

// Each prefix includes the character after the host, so a longer host name that merely begins with
// "localhost" does not match.
bool IsLoopbackHttp(const std::string& url) {
  for (const char* prefix :
       {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/"})
    if (url.rfind(prefix, 0) == 0) return true;
  return url == "http://127.0.0.1" || url == "http://localhost";
}

// Credentials travel only over TLS; plain http is accepted for loopback test servers.
bool AddressAllowed(const std::string& base) {
  return base.rfind("https://", 0) == 0 || IsLoopbackHttp(base);
}

void Fail(const std::string& message, const DotsAPI::ErrorCallback& onError) {
  engine::Log::Error("Error : {}", message);
  if (onError) onError(message);
}
}  // namespace

engine::HttpRequest DotsAPI::currentRequest;
std::string DotsAPI::URL;

ImpactSettings ImpactSettings::FromConfig() {
  sdk::SdkConfig& config = sdk::SdkConfig::Instance();
  ImpactSettings s;
  // Both paths begin with a slash, so trailing slashes are dropped here to avoid a double one. An
  // empty result is kept and later selects the local service.
  s.baseUrl = config.String(kSection, "url");
  while (!s.baseUrl.empty() && s.baseUrl.back() == '/') s.baseUrl.pop_back();
  s.user = config.String(kSection, "basic_user");
  s.password = config.String(kSection, "basic_password");
  // A non-empty environment value wins over the configured password; an empty one counts as unset.
  if (const char* env = std::getenv("PINPATH_IMPACT_PASSWORD"); env && *env) s.password = env;
  s.appToken = config.String(kSection, "app_token");
  s.remoteUserId = config.String(kSection, "remote_user_id");
  s.remoteUserEmail = config.String(kSection, "remote_user_email");
  s.timeoutSeconds = config.Number(kSection, "timeout_seconds", 10);
  return s;
}

// Packs three bytes into 24 bits and emits four 6-bit digits, padding a short last group with '='.
// For "Ma", v is 0x4D6100, the digits are 19, 22 and 4, and the result is "TWE=".
std::string DotsAPI::Base64(std::string_view bytes) {
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    // The cast to unsigned char keeps bytes above 127 from being sign-extended into the other bits
    // of v.
    uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
    if (n > 1) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (n > 2) v |= static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += n > 1 ? kAlphabet[(v >> 6) & 63] : '=';
    out += n > 2 ? kAlphabet[v & 63] : '=';
  }
  return out;
}

std::string DotsAPI::BasicAuthorization(std::string_view user, std::string_view password) {
  std::string pair(user);
  pair += ':';
  pair += password;
  return "Basic " + Base64(pair);
}

int DotsAPI::Pending() { return g_pending; }

void DotsAPI::PostRestLib(UrlCallback callback, ErrorCallback onError) {
  const ImpactSettings s = ImpactSettings::FromConfig();
  Body body{
      .app_token = s.appToken, .remote_user_id = s.remoteUserId, .remote_user_email = s.remoteUserEmail};
  engine::HttpRequest request{.method = "POST",
                              .url = s.baseUrl + postPath,
                              .headers = {{"Content-Type", "application/json"},
                                          {"Authorization", BasicAuthorization(s.user, s.password)}},
                              .body = body.ToJson().dump(),
                              .timeoutSeconds = s.timeoutSeconds};
  Send(std::move(request), true, std::move(callback), std::move(onError));
}

void DotsAPI::Get(const std::string& token, UrlCallback callback, ErrorCallback onError) {
  const ImpactSettings s = ImpactSettings::FromConfig();
  engine::HttpRequest request{.method = "GET",
                              .url = s.baseUrl + getath + token,
                              .headers = {{"Content-Type", "application/json"},
                                          {"Authorization", BasicAuthorization(s.user, s.password)}},
                              .body = {},
                              .timeoutSeconds = s.timeoutSeconds};
  // The caller already holds this id, so false leaves the stored one alone.
  Send(std::move(request), false, std::move(callback), std::move(onError));
}

void DotsAPI::Send(engine::HttpRequest request, bool storeId, UrlCallback callback, ErrorCallback onError) {
  currentRequest = request;
  // With no base address the url is just the path, which marks the request for the local service
  // and exempts it from the address check.
  const bool local = request.url.rfind(postPath, 0) == 0 || request.url.rfind(getath, 0) == 0;
  if (!local && !AddressAllowed(request.url)) {
    Fail("the impact service address must start with https://", onError);
    return;
  }
  auto done = [storeId, callback = std::move(callback),
               onError = std::move(onError)](const engine::HttpResponse& response) {
    // Lowered before any check, so each failure path also leaves the count right.
    --g_pending;
    if (!response.ok) return Fail(response.error.empty() ? "request failed" : response.error, onError);
    if (response.status < 200 || response.status > 299)
      return Fail("HTTP " + std::to_string(response.status), onError);
    std::string error;
    std::optional<Response> reply = Response::Parse(response.body, &error);
    if (!reply) return Fail(error, onError);
    // Reached only after a valid reply; a failed request keeps the previous address.
    URL = reply->certificate_url;
    if (storeId) {
      // Saved before the callback runs, so a callback that reads the stored id finds the new one.
      engine::Prefs::SetString(DotsConstants::DE_saved_sertificate_id, reply->certificate_id);
      engine::Prefs::Save();
    }
    // The argument refers to the static URL, which the next successful reply overwrites; a
    // callback that needs it later must copy it.
    if (callback) callback(URL);
  };
  // Raised before sending, so the count is right even if the completion runs inside Send. A
  // refused address returns earlier and is never counted.
  ++g_pending;
  if (local)
    sdk::LocalImpactService::Instance().Send(request, std::move(done));
  else
    engine::HttpClient::Instance().Send(std::move(request), std::move(done));
}

}  // namespace ZudeDoz::Scripts::Controllers
