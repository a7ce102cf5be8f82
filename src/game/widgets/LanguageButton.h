#pragma once
// One entry of the settings screen's language list: shows the language's own name, marks itself
// when it is the language in use, and a click makes it the language of the game.
#include "framework/Languages.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class LanguageButton : public engine::Component {
 public:
  int language = static_cast<int>(Languages::Language::English);  // a Languages::Language value
  engine::Ref<engine::Text> label;
  engine::Ref<engine::GameObject> selectedMark;

  void Select();
  void Refresh();

  void Awake() override;
  void OnEnable() override;
};
