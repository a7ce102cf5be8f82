#pragma once
// The home screen's skin carousel: the character view that wears the chosen skin and the
// carousel's buttons. The Play transition makes the chosen skin the worn one and hides the
// buttons; the shop and the home button's badge read skin prices through GetSkinPrice.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class SkeletonGraphic;
}  // namespace engine

class SkinSelect : public engine::Component {
 public:
  engine::Ref<engine::SkeletonGraphic> view;
  // Next, previous, video, coin and purchase buttons and the owned mark.
  std::vector<engine::Ref<engine::GameObject>> buttons;

  // The catalogue's `num` of that skin: its price for coin skins; 0 when it is not listed.
  static int GetSkinPrice(const std::string& skinName);

  // The view shows the worn skin.
  void SetLastSelectedSkin();
  void HideButtons();
};
