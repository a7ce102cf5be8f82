#pragma once
// Client of the impact service's two calls: issue a planting certificate (POST) and fetch one by
// id (GET). Address, Basic credentials, app token and user fields come from the "impact_service"
// section of sdk.json (the password may also come from PINPATH_IMPACT_PASSWORD); with no address
// the local stand-in answers. Completions run on the main thread; callbacks run only on success,
// the optional error callback otherwise. Neither the password nor the Authorization header is
// ever logged.
#include <functional>
#include <string>
#include <string_view>

#include "platform/net/HttpRequest.h"

namespace ZudeDoz::Scripts::Controllers {

struct ImpactSettings {
  std::string baseUrl;  // https origin; http only on loopback; empty = local stand-in
  std::string user, password;
  std::string appToken, remoteUserId, remoteUserEmail;
  double timeoutSeconds = 10;

  static ImpactSettings FromConfig();
};

class DotsAPI {
 public:
  static constexpr const char* postPath = "/api/v1/certificate/add";
  static constexpr const char* getath = "/api/v1/certificate/";

  using UrlCallback = std::function<void(const std::string& url)>;
  using ErrorCallback = std::function<void(const std::string& message)>;

  // The last request sent and the last certificate address received.
  static engine::HttpRequest currentRequest;
  static std::string URL;

  // Issues a certificate; on success stores its id under "de_saved_sertificate_id" and calls
  // back with its address.
  static void PostRestLib(UrlCallback callback, ErrorCallback onError = {});
  // Fetches the certificate `token`; on success calls back with its address.
  static void Get(const std::string& token, UrlCallback callback, ErrorCallback onError = {});

  // "Basic " + Base64(user ":" password).
  static std::string BasicAuthorization(std::string_view user, std::string_view password);
  static std::string Base64(std::string_view bytes);
  // Requests in flight (tests).
  static int Pending();

 private:
  static void Send(engine::HttpRequest request, bool storeId, UrlCallback callback, ErrorCallback onError);
};

}  // namespace ZudeDoz::Scripts::Controllers
