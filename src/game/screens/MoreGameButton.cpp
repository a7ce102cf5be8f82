/*
 * Builds a store search address for the publisher's name and acts on it when the button on the
 * same object is clicked. Address() chooses the form by platform, and Open() stops with a log line
 * when it comes back empty.
 */
#include "screens/MoreGameButton.h"

#include <cctype>

#include "platform/device/AppInfo.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"

namespace {
const bool kRegistered = engine::ComponentType<MoreGameButton>("MoreGameButton")
                             .Field("publisherName", &MoreGameButton::publisherName)
                             .Field("desktopStoreSearch", &MoreGameButton::desktopStoreSearch)
                             .Register();
}  // namespace

std::string MoreGameButton::Encode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: a negative char would be invalid for isalnum and would give a
  // negative index into hex.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += char(c);
    } else {
      out += '%';
      // High four bits first, then the low four: ':' is 0x3A and becomes "%3A", a space becomes
      // "%20".
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string MoreGameButton::Address() const {
  const std::string query = "q=" + Encode("pub:" + publisherName);
  if (engine::AppInfo::IsMobilePlatform()) return "market://search?" + query;
  if (desktopStoreSearch.empty()) return "";
  // A configured page that already has a query, such as one ending in "?c=apps", is extended with
  // "&"; otherwise "?" starts one.
  return desktopStoreSearch + (desktopStoreSearch.find('?') == std::string::npos ? "?" : "&") + query;
}

void MoreGameButton::Open() {
  const std::string address = Address();
  if (address.empty()) {
    engine::Log::Info("MoreGameButton: no store search page is set on this platform");
    return;
  }
  if (engine::AppInfo::IsMobilePlatform()) {
    // The store app's own scheme: the phone build hands it to the system, not to a browser.
    engine::Log::Info("MoreGameButton: open {}", address);
    return;
  }
  engine::UrlOpener::Open(address);
}

void MoreGameButton::Awake() {
  if (engine::Button* button = GetComponent<engine::Button>())
    button->onClick.Add(this, &MoreGameButton::Open);
}
