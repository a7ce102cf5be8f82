#pragma once
// Stand-in for the name-based attribution service: an instance per API key, consent opt-in and
// opt-out, connect (counts an application open), named events and store transactions. Recorded in
// analytics/name_attribution.jsonl. The API key is a setting and never written to the record.
#include <atomic>
#include <string>
#include <string_view>

namespace sdk {

struct AttributionTransaction {
  std::string productId;
  std::string currencyCode;
  int quantity = 1;
  double unitPrice = 0;
  std::string transactionId;  // empty on stores that identify a purchase by its receipt
  std::string receipt;
  std::string signature;
};

class NameAttribution {
 public:
  // The service instance for an API key (one per process, as the real service hands out).
  static NameAttribution& ForKey(std::string_view apiKey);

  void OptIn();
  void OptOut();
  void Connect();
  void SendEvent(std::string_view name);
  void Transaction(const AttributionTransaction& transaction);
  int Connections() const { return connections_; }
  bool OptedIn() const { return optedIn_; }
  void Reset();

 private:
  std::atomic<int> connections_{0};
  std::atomic<bool> optedIn_{true};
  std::atomic<bool> hasKey_{false};
};

}  // namespace sdk
