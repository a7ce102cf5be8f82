#pragma once
// The state of the in-game web view: which address is open, whether the panel is shown, and the
// notifications the impact screens listen to (page started, closed). Holds no widgets; the UI
// draws a panel with the address, an open-in-browser button and a close button from this model.
// Pages we cannot render are described by the caller (title, picture, lines of detail); a view
// with nothing to load shows a message instead.
#include <string>
#include <string_view>
#include <vector>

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

  // Opens the panel without an address, showing `message` (a failed request says why).
  void ShowMessage(std::string_view message);
  // What the panel draws for the page: a title, an icon name and lines of detail.
  void SetPage(std::string title, std::string picture, std::vector<std::string> lines);

  bool IsOpen() const { return isOpen_; }
  const std::string& Message() const { return message_; }
  const std::string& Title() const { return title_; }
  const std::string& Picture() const { return picture_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  const std::string& Url() const { return url_; }

  Delegate<const std::string&> pageStarted;  // the address being loaded
  Delegate<> closed;

 private:
  bool isOpen_ = false;
  std::string url_;
  std::string message_, title_, picture_;
  std::vector<std::string> lines_;
};

}  // namespace engine
