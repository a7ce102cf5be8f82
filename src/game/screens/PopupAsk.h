#pragma once
// The shared yes/no question on the top canvas: a title, a text and two answers, each running
// the caller's callback (when given) before the popup hides. Reached as PopupAsk::Instance().
#include <functional>
#include <string>

#include "platform/engine/Ref.h"
#include "widgets/BasePopup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class PopupAsk : public BasePopup {
 public:
  engine::Ref<engine::Text> contentText;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Button> yesButton;
  engine::Ref<engine::Button> noButton;

  // The question popup of the top canvas, or null when the scene has none.
  static PopupAsk* Instance();

  void Show(const std::string& content, std::function<void()> onYes, std::function<void()> onNo,
            const std::string& title = "NOTIFY");
  void OnYesClick();
  void OnNoClick();
  // Back answers no.
  bool OnBack() override;

 private:
  void WireButtons();
  std::function<void()> onYesCallback_;
  std::function<void()> onNoCallback_;
  bool wired_ = false;
};
