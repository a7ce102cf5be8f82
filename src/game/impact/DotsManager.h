#pragma once
// The tree feature's hub on the home screen: the tree button's tap opens the tree panel's
// introduction. The panel is a screen of its own; when the scene does not hold one, the
// template `panelPrefab` is instantiated for it.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ZudeDoz::Scripts {

class DotsTreeButton;
class TreeProgressBar;
class TreeResultPanel;

class DotsManager : public engine::Component {
 public:
  engine::Ref<TreeProgressBar> progressBar;
  engine::Ref<DotsTreeButton> treeButton;
  engine::Ref<TreeResultPanel> panel;
  std::string panelPrefab;

  void Awake() override;
  void OpenIntro();
};

}  // namespace ZudeDoz::Scripts
