#pragma once
// The gameplay screen's in-level skin button: shown whenever a level scene loads and hidden, with
// the skin panel, once the character makes its first move. The character calls OnMCMove().
#include "framework/SingletonComponent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

class GUIController : public SingletonComponent<GUIController, SingletonRule::FirstWins> {
 public:
  engine::Ref<engine::GameObject> skinButton;
  engine::Ref<engine::GameObject> selectSkinPanel;

  void ShowSkinButton();
  void HideSkinButton();
  void OnMCMove();

  void OnSingletonAwake() override;
  void Start() override;
  void OnSingletonDestroy() override;

 private:
  void Subscribe();

  bool subscribed_ = false;
};
