#pragma once
// The state of the in-game web view: which address is open, whether the panel is shown, and the
// notifications the impact screens listen to (page started, closed). Holds no widgets; the UI
// draws a panel with the address, an open-in-browser button and a close button from this model.
#include <string>
#include <string_view>

#include "platform/engine/Delegate.h"

namespace engine {

class WebViewModel {
 public:
  // Shows the panel on the address; false (logged) for anything but http/https.
  bool Open(std::string_view url);
  // Loads another address into an open view.
  bool Load(std::string_view url);
  // Hides the panel; `closed` runs once per opening.
  void Close();
  // Hands the address to the system browser (UrlOpener).
  bool OpenInBrowser() const;

  bool IsOpen() const { return isOpen_; }
  const std::string& Url() const { return url_; }

  Delegate<const std::string&> pageStarted;  // the address being loaded
  Delegate<> closed;

 private:
  bool isOpen_ = false;
  std::string url_;
};

}  // namespace engine
