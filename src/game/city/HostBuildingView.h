#pragma once
// The city popup offered once after a win: Play enters the city, Later closes it.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
}

class HostBuildingView : public engine::Component {
 public:
  engine::Ref<engine::Button> play;
  engine::Ref<engine::Button> later;

  void Awake() override;
  void OpenCityBuildingModule();
  void Later();

 private:
  void Close();
};
