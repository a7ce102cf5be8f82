#pragma once
// The shared notice popup on the top canvas through which rewarded offers, purchases and coin
// shortages report waiting, failure and thanks. Reached as PopupAdNotify::Instance(), the one
// TopCanvas holds; its close button hides it.
#include <string>

#include "platform/engine/Ref.h"
#include "widgets/BasePopup.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class PopupAdNotify : public BasePopup {
 public:
  static constexpr const char* FAILED_TEXT = "Check your internet connection or try again.";
  static constexpr const char* CLOSE_WHILE_WATCHING_TEXT = "Don't close Ad while watching.";

  engine::Ref<engine::Text> notifyText;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::GameObject> notifyTitle;

  // The notice popup of the top canvas, or null when the scene has none.
  static PopupAdNotify* Instance();
  // OnFailed on the instance; without one the notice is logged as a warning.
  static void NotifyFailed();

  void Show(const std::string& text, bool showCloseButton = true);
  void OnSuccess();
  void OnFailed();
  void OnCloseWhileWatching(const std::string& notify = "");
  // The text on show now.
  std::string Text() const;
  // Back closes the notice only when it can be closed (not while it waits).
  bool OnBack() override;

 private:
  void WireClose();
  void ShowWithTitle(const std::string& text);
  bool closeWired_ = false;
};
