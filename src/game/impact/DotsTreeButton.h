#pragma once
// The tree button on the home screen: hidden while the feature is switched off, a "reach level"
// ribbon below the unlock level, an attention badge until the first introduction (an info badge
// once the tree is planted). A tap wiggles it before the unlock level, opens the tree panel's
// introduction after it (OnClick) and shows the certificate once the tree is planted.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Sequence.h"

namespace engine {
class Button;
class GameObject;
class Text;
class WebViewPanel;
}  // namespace engine
namespace ZudeDoz::Animation {
class WiggleButton;
}

namespace ZudeDoz::Scripts {

class DotsTreeButton : public engine::Component {
 public:
  engine::Ref<Animation::WiggleButton> wiigle;
  engine::Ref<engine::GameObject> _actionAvailableanimationBadge;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::GameObject> ribbon;
  engine::Ref<engine::Button> open, close;
  engine::Ref<engine::GameObject> background;
  std::string prefab;  // certificate web-view template
  engine::Ref<engine::WebViewPanel> view;
  std::string infoSprite = "info";
  engine::Sequence _animIndicatorSequence;
  engine::Delegate<> OnClick;

  void Awake() override;
  void OnEnable() override;
  void Refresh();
  void Click();

 private:
  void StartBadge();
  void CloseCertificate();
};

}  // namespace ZudeDoz::Scripts
