/*
 * Holds what a web panel shows and tells listeners when a page starts or the panel closes.
 * Addresses pass UrlOpener's check before they are stored, and the stored one is what goes to the
 * browser.
 */
#include "platform/device/WebViewModel.h"

#include "platform/device/UrlOpener.h"
#include "platform/engine/Log.h"

namespace engine {

bool WebViewModel::Open(std::string_view url) {
  if (!UrlOpener::IsOpenable(url)) {
    Log::Warning("WebView: refusing to open '{}'", url.substr(0, 200));
    return false;
  }
  // Set before Load, which refuses a closed view. The check above keeps a bad address from opening
  // the panel.
  isOpen_ = true;
  return Load(url);
}

bool WebViewModel::Load(std::string_view url) {
  if (!isOpen_ || !UrlOpener::IsOpenable(url)) return false;
  url_ = std::string(url);
  message_.clear();
  const std::string started = url_;  // a handler may load another page
  pageStarted.Invoke(started);
  return true;
}

void WebViewModel::Close() {
  if (!isOpen_) return;
  // Cleared before the event, so a handler that calls Close again returns at once.
  isOpen_ = false;
  closed.Invoke();
}

void WebViewModel::ShowMessage(std::string_view message) {
  isOpen_ = true;
  // With no address left, OpenInBrowser returns false while a message is shown.
  url_.clear();
  message_ = std::string(message);
}

void WebViewModel::SetPage(std::string title, std::string picture, std::vector<std::string> lines) {
  title_ = std::move(title);
  picture_ = std::move(picture);
  lines_ = std::move(lines);
}

bool WebViewModel::OpenInBrowser() const { return !url_.empty() && UrlOpener::Open(url_); }

}  // namespace engine
