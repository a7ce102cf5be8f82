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

class TokenAttribution {
 public:
  static TokenAttribution& Instance();

  void TrackEvent(const TokenEvent& event);
  void TrackAdRevenue(const AdRevenue& revenue);
  // `done` runs on the service worker thread with the advertising id.
  void GetAdid(std::function<void(std::string)> done);
};

}  // namespace sdk
