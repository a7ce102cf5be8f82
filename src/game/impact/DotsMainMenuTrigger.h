#pragma once
// Opens the tree panel's introduction by itself on the home screen, once, when the player has
// reached the unlock level with the feature on.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ZudeDoz::Scripts {

class TreeResultPanel;

namespace Controllers {

class DotsMainMenuTrigger : public engine::Component {
 public:
  engine::Ref<TreeResultPanel> panel;

  void Start() override;
  bool LetShowBar() const;
  bool IsFirstOpen() const;
};

}  // namespace Controllers
}  // namespace ZudeDoz::Scripts
