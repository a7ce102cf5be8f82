/*
 * Turns game events into call log records, one per call. The event methods pick one argument as
 * the record's name and put the rest in its JSON parameters. The class keeps no state, so the
 * events do not depend on Initialize having run: it only adds its own record.
 */
#include "platform/sdk/analytics/DesignEvents.h"

#include <string>

#include "platform/sdk/core/CallLog.h"

namespace sdk {
namespace {
constexpr const char* kService = "design_events";
}

DesignEvents& DesignEvents::Instance() {
  static DesignEvents events;
  return events;
}

void DesignEvents::Initialize() { CallLog::Append(kService, "Initialize", ""); }

void DesignEvents::Design(std::string_view eventId, std::optional<double> value,
                          const nlohmann::json& fields) {
  nlohmann::json params = nullptr;
  // Only absence counts: a value of 0 or an empty fields object is still written. A value of 3
  // without fields records {"value": 3.0}; with neither, the parameters stay null.
  if (value || !fields.is_null()) {
    params = nlohmann::json::object();
    if (value) params["value"] = *value;
    if (!fields.is_null()) params["fields"] = fields;
  }
  CallLog::Append(kService, "Design", eventId, params);
}

void DesignEvents::Business(std::string_view currency, long long amountMinor, std::string_view itemType,
                            std::string_view itemId, std::string_view cartType) {
  // The item id becomes the record's name; an amount of 499 in USD means 4.99.
  CallLog::Append(kService, "Business", itemId,
                  {{"currency", std::string(currency)},
                   {"amount", amountMinor},
                   {"item_type", std::string(itemType)},
                   {"cart_type", std::string(cartType)}});
}

void DesignEvents::Resource(ResourceFlow flow, std::string_view currency, double amount,
                            std::string_view itemType, std::string_view itemId) {
  // The flow is stored as a word, so the record does not depend on the enum's numbering.
  CallLog::Append(kService, "Resource", itemId,
                  {{"flow", flow == ResourceFlow::Source ? "Source" : "Sink"},
                   {"currency", std::string(currency)},
                   {"amount", amount},
                   {"item_type", std::string(itemType)}});
}

void DesignEvents::Ad(std::string_view action, std::string_view adType, std::string_view network,
                      std::string_view placement) {
  CallLog::Append(kService, "Ad", action,
                  {{"ad_type", std::string(adType)},
                   {"network", std::string(network)},
                   {"placement", std::string(placement)}});
}

}  // namespace sdk
