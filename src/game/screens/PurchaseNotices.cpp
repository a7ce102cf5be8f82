#include "screens/PurchaseNotices.h"

#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"
#include "screens/PopupAdNotify.h"

void PurchaseNotices::Show(const std::string& text, bool closeButton) {
  if (PopupAdNotify* notify = PopupAdNotify::Instance())
    notify->Show(text, closeButton);
  else
    engine::Log::Info("Notice: {}", text);
}

void PurchaseNotices::ShowWaitFor2Seconds(engine::Object* owner) {
  Show(WAIT, true);
  // Only the wait goes: an answer that came sooner keeps its own notice on screen.
  engine::Tweens::DelayedCall(
      2,
      [] {
        if (PopupAdNotify* notify = PopupAdNotify::Instance(); notify && notify->Text() == WAIT)
          notify->OnSuccess();
      },
      owner)
      .SetUpdate(true);
}

void PurchaseNotices::ShowResult(bool success) { Show(success ? THANKS : FAILED, true); }
