#pragma once
// The gameplay screen's in-level skin button: shown whenever a level scene loads and hidden, with
// the skin panel, once the character makes its first move. The character calls OnMCMove().
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

class GUIController : public engine::Component {
 public:
  static GUIController* Instance();

  engine::Ref<engine::GameObject> skinButton;
  engine::Ref<engine::GameObject> selectSkinPanel;

  void ShowSkinButton();
  void HideSkinButton();
  void OnMCMove();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Subscribe();

  bool subscribed_ = false;
  static engine::Ref<GUIController> instance_;
};
