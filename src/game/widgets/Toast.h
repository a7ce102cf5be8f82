#pragma once
// The short message strip of the top canvas ("Unlock at level 10", "Not enough coin"): it fades
// in while rising, stays a second, fades out and hides. A new message restarts the strip.
// Reached through TopCanvas::ShowToast.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

class Toast : public engine::Component {
 public:
  engine::Ref<engine::Text> toastText;
  engine::Ref<engine::CanvasGroup> toastCanvasGroup;  // on the strip object, which is shown and hidden

  void ShowToast(const std::string& text);
  // The strip is on screen.
  bool IsShowing() const;

 private:
  engine::Coroutine ShowRoutine();

  engine::CoroutineHandle showToastCoroutine;
};
