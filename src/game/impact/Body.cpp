/*
 * Turns the request's fields into a JSON object.
 */
#include "impact/Body.h"

namespace ZudeDoz::Scripts::Controllers {

nlohmann::ordered_json Body::ToJson() const {
  // An ordered_json keeps insertion order where plain json sorts its keys, so moving a line below
  // changes the output.
  nlohmann::ordered_json j;
  j["app_token"] = app_token;
  j["impact_qty"] = impact_qty;
  j["allocation_id"] = allocation_id;
  j["name_on_certificate"] = name_on_certificate;
  j["remote_user_id"] = remote_user_id;
  j["remote_user_email"] = remote_user_email;
  j["certificate_design"] = certificate_design;
  return j;
}

}  // namespace ZudeDoz::Scripts::Controllers
