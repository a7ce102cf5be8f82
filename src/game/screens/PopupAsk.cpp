/*
 * Wires the two buttons on the first Show, fills in the texts and keeps the caller's two answers
 * until one is chosen. Yes or No takes its own callback out, drops the other, runs the one it took
 * and hides the popup, so one question gives at most one answer. Back takes the same path as No.
 */
#include "screens/PopupAsk.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/TopCanvas.h"

namespace {
const bool kRegistered = engine::ComponentType<PopupAsk>("PopupAsk")
                             .Field("contentText", &PopupAsk::contentText)
                             .Field("titleText", &PopupAsk::titleText)
                             .Field("yesButton", &PopupAsk::yesButton)
                             .Field("noButton", &PopupAsk::noButton)
                             .Register();
}  // namespace

PopupAsk* PopupAsk::Instance() {
  TopCanvas* top = TopCanvas::Instance();
  return top ? top->popupAsk.Get() : nullptr;
}

void PopupAsk::WireButtons() {
  // Show calls this each time; without the guard a second Show would add the handlers again.
  if (wired_) return;
  wired_ = true;
  if (engine::Button* yes = yesButton.Get()) yes->onClick.Add(this, &PopupAsk::OnYesClick);
  if (engine::Button* no = noButton.Get()) no->onClick.Add(this, &PopupAsk::OnNoClick);
}

void PopupAsk::Show(const std::string& content, std::function<void()> onYes, std::function<void()> onNo,
                    const std::string& title) {
  WireButtons();
  if (engine::Text* t = contentText.Get()) t->SetText(content);
  if (engine::Text* t = titleText.Get()) t->SetText(title);
  onYesCallback_ = std::move(onYes);
  onNoCallback_ = std::move(onNo);
  BasePopup::Show();
  transform()->SetAsLastSibling();
}

void PopupAsk::OnYesClick() {
  // Taken first: the callback may show the question again with new answers.
  auto callback = std::move(onYesCallback_);
  // Dropped before the callback runs, since clearing it afterwards would wipe a No answer set by a
  // new Show.
  onNoCallback_ = nullptr;
  if (callback) callback();
  Hide();
}

void PopupAsk::OnNoClick() {
  auto callback = std::move(onNoCallback_);
  onYesCallback_ = nullptr;
  if (callback) callback();
  Hide();
}

bool PopupAsk::OnBack() {
  OnNoClick();
  return true;
}
