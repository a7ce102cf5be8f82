#pragma once
// The impact service's answer as the game reads it: the certificate's id and page address.
// Other members of the reply are ignored.
#include <optional>
#include <string>

namespace ZudeDoz::Scripts::Controllers {

struct Response {
  std::string certificate_id;
  std::string certificate_url;

  // Nothing (with `error` set) unless the text is a JSON object whose two members are
  // non-empty texts.
  static std::optional<Response> Parse(const std::string& text, std::string* error);
  // Pretty-printed JSON.
  std::string ToString() const;
};

}  // namespace ZudeDoz::Scripts::Controllers
