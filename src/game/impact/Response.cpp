/*
 * Turns the service's reply text into a certificate record and a record back into indented JSON;
 * parsing stops at the first problem and gives either a fully filled record or nothing plus a
 * reason.
 */
#include "impact/Response.h"

#include <nlohmann/json.hpp>

#include "platform/engine/JsonReader.h"

namespace ZudeDoz::Scripts::Controllers {

std::optional<Response> Response::Parse(const std::string& text, std::string* error) {
  engine::JsonResult doc = engine::JsonReader::Parse(text, "impact service reply", 1u << 20);
  auto fail = [&](std::string why) -> std::optional<Response> {
    // `error` may be null; the reason is then dropped and the caller just gets nothing.
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (!doc) return fail("malformed reply: " + doc.error.Text());
  if (!doc->is_object()) return fail("malformed reply: not a JSON object");
  Response r;
  for (auto [name, out] :
       {std::pair{"certificate_id", &r.certificate_id}, {"certificate_url", &r.certificate_url}}) {
    auto it = doc->find(name);
    // An empty text fails just like an absent key or a number, so a record never comes back half
    // filled.
    if (it == doc->end() || !it->is_string() || it->get<std::string>().empty())
      return fail(std::string("malformed reply: no text \"") + name + "\"");
    *out = it->get<std::string>();
  }
  return r;
}

std::string Response::ToString() const {
  return nlohmann::json{{"certificate_id", certificate_id}, {"certificate_url", certificate_url}}.dump(2);
}

}  // namespace ZudeDoz::Scripts::Controllers
