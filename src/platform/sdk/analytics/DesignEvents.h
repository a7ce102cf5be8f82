#pragma once
// Stand-in for the design-event analytics service: design events (with an optional value and
// custom fields), business (purchase) events, resource flows and ad events. Recorded in
// analytics/design_events.jsonl.
#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace sdk {

enum class ResourceFlow { Source, Sink };

class DesignEvents {
 public:
  static DesignEvents& Instance();

  void Initialize();
  void Design(std::string_view eventId, std::optional<double> value = std::nullopt,
              const nlohmann::json& fields = nullptr);
  // amount in the currency's minor units (cents), as stores report revenue.
  void Business(std::string_view currency, long long amountMinor, std::string_view itemType,
                std::string_view itemId, std::string_view cartType);
  void Resource(ResourceFlow flow, std::string_view currency, double amount, std::string_view itemType,
                std::string_view itemId);
  // action: "loaded", "clicked", "shown", "failed to show", "reward received";
  // type: "banner", "interstitial", "rewarded video".
  void Ad(std::string_view action, std::string_view adType, std::string_view network,
          std::string_view placement);
};

}  // namespace sdk
