#pragma once
// Draws the local ad network's state over everything: the full-screen ad (marked "Ad", its
// countdown and a close button that works once the ad may be closed), the bottom banner strip and
// the mediation debugger's list of units. SdkSystem creates it on a persistent top canvas the
// first time the network has something to show.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sdk {

class AdOverlay : public engine::Component {
 public:
  // Creates the overlay object when none exists; returns it.
  static AdOverlay* Ensure();

  void Awake() override;
  void LateUpdate() override;

  engine::Button* CloseButton() const { return close_.Get(); }
  engine::Button* AdButton() const { return adButton_.Get(); }
  engine::Text* CountdownText() const { return countdown_.Get(); }
  engine::Button* DebuggerCloseButton() const { return debuggerClose_.Get(); }

 private:
  engine::Ref<engine::GameObject> fullScreen_, banner_, debugger_;
  engine::Ref<engine::Text> title_, countdown_, bannerText_, debuggerText_;
  engine::Ref<engine::Button> close_, adButton_, debuggerClose_;
  engine::Ref<engine::Image> closeImage_;
};

}  // namespace sdk
