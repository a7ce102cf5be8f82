/*
 * Turns keyboard events into edits of a string while the field has focus. A click leads to Focus,
 * which switches SDL text input on; from then on Update passes the frame's events to Type,
 * Backspace and EndEdit. Each edit changes the string first, then copies it to the label through
 * Show, then notifies listeners, so a listener sees both already up to date.
 */
#include "platform/ui/InputField.h"

#include <SDL.h>

#include <cctype>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace engine {

void InputField::Focus() {
  if (!IsInteractable()) return;
  focused_ = true;
  SDL_StartTextInput();
}

// The flag is cleared before listeners run, so a handler that calls EndEdit again returns at once
// and onEndEdit fires once per edit.
void InputField::EndEdit() {
  if (!focused_) return;
  focused_ = false;
  SDL_StopTextInput();
  Engine::Guard("input end edit", [&] { onEndEdit.Invoke(text); });
}

void InputField::OnUIPointerClick(PointerEventData&) { Focus(); }

// Sets the value as given: neither the content type nor the limit is applied, and onValueChanged
// is not raised.
void InputField::SetText(const std::string& value) {
  text = value;
  Show();
}

void InputField::Type(const std::string& typed) {
  std::string accepted;
  for (char ch : typed) {
    if (contentType == ContentType::IntegerNumber) {
      // isdigit is undefined for negative values, which a plain char can hold for non-ASCII bytes.
      bool digit = std::isdigit(static_cast<unsigned char>(ch));
      // Checks both strings so that a minus is taken only as the very first character: typing
      // "5-3" into an empty field gives "53".
      bool minus = ch == '-' && text.empty() && accepted.empty();
      if (!digit && !minus) continue;
    }
    // With limit 5 and "abc" present, typing "wxyz" takes "wx" and drops the rest.
    if (characterLimit > 0 && int(text.size() + accepted.size()) >= characterLimit) break;
    accepted.push_back(ch);
  }
  if (accepted.empty()) return;
  text += accepted;
  Show();
  Engine::Guard("input change", [&] { onValueChanged.Invoke(text); });
}

void InputField::Backspace() {
  // On an empty string size() - 1 would wrap to a huge index.
  if (text.empty()) return;
  // Drop one UTF-8 character.
  size_t n = text.size() - 1;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  // For "aé", three bytes, n moves from 2 back to the lead byte at 1, leaving "a".
  text.erase(n);
  Show();
  Engine::Guard("input change", [&] { onValueChanged.Invoke(text); });
}

void InputField::Show() {
  if (Text* t = textComponent.Get()) t->text = text;
}

void InputField::Update() {
  Selectable::Update();
  if (!focused_) return;
  // A press elsewhere ends the edit.
  if (Input::GetMouseButtonDown() && EventSystem::Current().currentSelectedGameObject() != gameObject()) {
    EndEdit();
    return;
  }
  auto* rs = Engine::Current().FindSystem<RenderSystem>();
  if (!rs) return;
  for (const SDL_Event& e : rs->FrameEvents()) {
    if (e.type == SDL_TEXTINPUT) Type(e.text.text);
    if (e.type == SDL_KEYDOWN) {
      if (e.key.keysym.sym == SDLK_BACKSPACE) Backspace();
      if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) EndEdit();
    }
  }
}

static const bool kRegistered = ComponentType<InputField>("InputField")
                                    .Base<Selectable>()
                                    .Field("text", &InputField::text)
                                    .Field("contentType", &InputField::contentType)
                                    .Field("characterLimit", &InputField::characterLimit)
                                    .Field("textComponent", &InputField::textComponent)
                                    .Register();

}  // namespace engine
