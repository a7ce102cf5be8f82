#pragma once
// Stand-in for the token-based attribution service: events by token (optionally with revenue, a
// transaction id and a purchase token), ad revenue, and the advertising id. The id is made once
// per data folder and kept there, as a device keeps its id. Recorded in
// analytics/token_attribution.jsonl.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

struct TokenEvent {
  std::string token;
  std::optional<double> revenue;
  std::string currency;
  std::string transactionId;
  std::string purchaseToken;
};

struct AdRevenue {
  std::string source;  // the mediation platform
  double revenue = 0;
  std::string currency = "USD";
  std::string network;
  std::string adUnit;
  std::string placement;
};

// How the game starts the service (the loading screen does, once).
struct TokenAttributionConfig {
  std::string appToken;  // 12 lowercase letters and digits, a setting
  std::string environment = "production";
  std::string logLevel = "verbose";
  bool sendInBackground = true;
  bool launchDeferredDeeplink = true;
  std::string urlStrategy;  // "india", "china" or empty
};

class TokenAttribution {
 public:
  static TokenAttribution& Instance();

  // Recorded with the token's form only (never the token itself); a malformed token is warned about.
  void Start(const TokenAttributionConfig& config);
  bool IsStarted() const { return started_; }
  // 12 lowercase letters and digits.
  static bool IsAppToken(const std::string& token);

  void TrackEvent(const TokenEvent& event);
  void TrackAdRevenue(const AdRevenue& revenue);
  // `done` runs on the service worker thread with the advertising id.
  void GetAdid(std::function<void(std::string)> done);

 private:
  bool started_ = false;
};

}  // namespace sdk
