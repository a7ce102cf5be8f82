#pragma once
// A one-line text entry: a click focuses it, typed text (SDL text input) is appended, Backspace
// deletes, Enter or a click elsewhere ends the edit. An integer field accepts digits and a
// leading minus only. The text shows through `textComponent`.
#include <string>

#include "platform/engine/Delegate.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Text;

enum class ContentType { Standard = 0, IntegerNumber = 1 };

class InputField : public Selectable, public IPointerClickHandler {
 public:
  std::string text;
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // 0: none
  Ref<Text> textComponent;
  Delegate<const std::string&> onValueChanged;
  Delegate<const std::string&> onEndEdit;

  void Update() override;
  void OnUIPointerClick(PointerEventData& data) override;

  bool IsFocused() const { return focused_; }
  void Focus();
  void EndEdit();
  // Typing as the keyboard would (tests, tools); honours the content type.
  void Type(const std::string& typed);
  void Backspace();
  void SetText(const std::string& value);

 private:
  void Show();
  bool focused_ = false;
};

}  // namespace engine
