#pragma once
// The notices of a purchase on the shared notice popup: the wait, the failure and the thanks.
// Offer screens and the remove-ads flow show the same texts through here.
#include <string>

namespace engine {
class Object;
}

class PurchaseNotices {
 public:
  static constexpr const char* WAIT = "Please wait...";
  static constexpr const char* FAILED = "Purchase failed!";
  static constexpr const char* THANKS = "Thanks for purchase! <3";

  static void Show(const std::string& text, bool closeButton = true);
  // "Please wait..." with its close button, taken down after 2 s of real time unless the answer
  // has replaced it by then. The delay dies with `owner`.
  static void ShowWaitFor2Seconds(engine::Object* owner);
  // The thanks or the failure, with the close button.
  static void ShowResult(bool success);
};
