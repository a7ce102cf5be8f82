/*
 * Shows a notice in the single popup held by TopCanvas, either plain with an optional close button
 * or with a title and a close button that is always on. The failure and closed-early notices both
 * go through ShowWithTitle(), and OnSuccess() puts the popup, title and button away again.
 */
#include "screens/PopupAdNotify.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/TopCanvas.h"

namespace {
const bool kRegistered = engine::ComponentType<PopupAdNotify>("PopupAdNotify")
                             .Base<BasePopup>()
                             .Field("notifyText", &PopupAdNotify::notifyText)
                             .Field("closeButton", &PopupAdNotify::closeButton)
                             .Field("notifyTitle", &PopupAdNotify::notifyTitle)
                             .Register();

void SetActive(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

// Null while there is no top canvas or its popup reference is empty, so callers have to check.
PopupAdNotify* PopupAdNotify::Instance() {
  TopCanvas* top = TopCanvas::Instance();
  return top ? top->popupAdNotify.Get() : nullptr;
}

void PopupAdNotify::NotifyFailed() {
  if (PopupAdNotify* notify = Instance())
    notify->OnFailed();
  else
    engine::Log::Warning("PopupAdNotify: no notice popup to show \"{}\"", FAILED_TEXT);
}

// Called at every show, yet adds the handler once. The flag is set only when the button exists, so
// a button assigned later is still wired at the next show.
void PopupAdNotify::WireClose() {
  if (closeWired_) return;
  if (engine::Button* b = closeButton.Get()) {
    closeWired_ = true;
    b->onClick.Add([self = engine::Ref<PopupAdNotify>(this)] {
      if (PopupAdNotify* p = self.Get()) p->Hide();
    });
  }
}

void PopupAdNotify::Show(const std::string& text, bool showCloseButton) {
  WireClose();
  if (engine::Text* t = notifyText.Get()) t->SetText(text);
  BasePopup::Show();
  if (engine::Button* b = closeButton.Get()) b->gameObject()->SetActive(showCloseButton);
  // Moves the popup behind its siblings in order, which in a canvas means it is drawn over them.
  transform()->SetAsLastSibling();
}

void PopupAdNotify::OnSuccess() {
  BasePopup::Hide();
  SetActive(notifyTitle.Get(), false);
  if (engine::Button* b = closeButton.Get()) b->gameObject()->SetActive(false);
}

void PopupAdNotify::ShowWithTitle(const std::string& text) {
  WireClose();
  if (engine::Text* t = notifyText.Get()) t->SetText(text);
  SetActive(notifyTitle.Get(), true);
  BasePopup::Show();
  if (engine::Button* b = closeButton.Get()) b->gameObject()->SetActive(true);
  transform()->SetAsLastSibling();
}

void PopupAdNotify::OnFailed() { ShowWithTitle(FAILED_TEXT); }

// An empty text selects the built-in message.
void PopupAdNotify::OnCloseWhileWatching(const std::string& notify) {
  ShowWithTitle(notify.empty() ? CLOSE_WHILE_WATCHING_TEXT : notify);
}

std::string PopupAdNotify::Text() const {
  engine::Text* t = notifyText.Get();
  return t ? t->GetText() : std::string();
}

// Hides the popup only while its close button is visible, so a notice shown without one stays up.
// The result is true in both cases.
bool PopupAdNotify::OnBack() {
  if (engine::Button* b = closeButton.Get(); b && b->gameObject()->ActiveInHierarchy()) Hide();
  return true;
}
