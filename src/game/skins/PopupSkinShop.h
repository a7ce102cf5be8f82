#pragma once
// The skin shop popup of the home screen, reached through Instance() (the newest one). Opening it
// shows the popup; the shop's carousel and purchases build on it.
#include "platform/engine/Ref.h"
#include "widgets/BasePopup.h"

class PopupSkinShop : public BasePopup {
 public:
  static PopupSkinShop* Instance() { return instance_.Get(); }

  void Awake() override;

 private:
  static inline engine::Ref<PopupSkinShop> instance_;
};
