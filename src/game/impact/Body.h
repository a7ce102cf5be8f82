#pragma once
// The body of a certificate request to the impact service, serialized with its members in the
// service's order; the two quantities are JSON numbers.
#include <string>

#include <nlohmann/json.hpp>

namespace ZudeDoz::Scripts::Controllers {

struct Body {
  std::string app_token;
  int impact_qty = 1;
  int allocation_id = 3;
  std::string name_on_certificate;
  std::string remote_user_id;
  std::string remote_user_email;
  std::string certificate_design = "silver";

  nlohmann::ordered_json ToJson() const;
};

}  // namespace ZudeDoz::Scripts::Controllers
