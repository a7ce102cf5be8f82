#pragma once
// The HUD coin counter: shows the player's coins when it starts and on every coin change, then
// has its layout refreshed so the icon keeps its place next to a longer number.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Text;
}
class SelfReloadUI;

class CoinZone : public engine::Component {
 public:
  engine::Ref<SelfReloadUI> selfReloadUI;
  engine::Ref<engine::Text> coinText;

  void Start() override;
  void OnDestroy() override;

 private:
  void OnCoinChange();
};
