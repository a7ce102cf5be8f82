/*
 * Records attribution calls in the call log and keeps the connection count, the consent and
 * whether a key was given as atomics. Consent is reported with Connect; SendEvent and Transaction
 * do not consult it.
 */
#include "platform/sdk/attribution/NameAttribution.h"

#include <nlohmann/json.hpp>

#include "platform/sdk/core/CallLog.h"

namespace sdk {
namespace {
constexpr const char* kService = "name_attribution";
}

NameAttribution& NameAttribution::ForKey(std::string_view apiKey) {
  static NameAttribution service;
  // All keys share one instance, so the latest call decides this flag.
  service.hasKey_ = !apiKey.empty();
  return service;
}

void NameAttribution::OptIn() {
  optedIn_ = true;
  CallLog::Append(kService, "OptIn", "");
}

void NameAttribution::OptOut() {
  optedIn_ = false;
  CallLog::Append(kService, "OptOut", "");
}

void NameAttribution::Connect() {
  ++connections_;
  CallLog::Append(kService, "Connect", "", {{"api_key_set", hasKey_.load()}, {"opted_in", optedIn_.load()}});
}

void NameAttribution::SendEvent(std::string_view name) { CallLog::Append(kService, "SendEvent", name); }

void NameAttribution::Transaction(const AttributionTransaction& t) {
  // The receipt goes in as its size and the signature as present or not, so neither text reaches
  // the record.
  CallLog::Append(kService, "Transaction", t.productId,
                  {{"currency", t.currencyCode},
                   {"quantity", t.quantity},
                   {"unit_price", t.unitPrice},
                   {"transaction_id", t.transactionId},
                   {"receipt_bytes", t.receipt.size()},
                   {"signed", !t.signature.empty()}});
}

// hasKey_ stays as the last ForKey left it.
void NameAttribution::Reset() {
  connections_ = 0;
  optedIn_ = true;
}

}  // namespace sdk
