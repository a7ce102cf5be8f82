#pragma once
// The HUD skip-ad ticket counter: shows the tickets the player holds when it starts and whenever
// they change, then has its layout refreshed.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Text;
}
class SelfReloadUI;

class SkipAdTicketZone : public engine::Component {
 public:
  engine::Ref<SelfReloadUI> selfReloadUI;
  engine::Ref<engine::Text> quantityText;

  void Start() override;
  void OnDestroy() override;

 private:
  void OnTicketChange();
};
