#pragma once
// The local store's purchase sheet, drawn over everything while a purchase waits for the player:
// the product, its price, "Buy" and "Cancel". SdkSystem creates it on a persistent canvas the
// first time a sheet is open; it shows and hides itself with the store's sheet.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sdk {

class StoreSheet : public engine::Component {
 public:
  // Creates the sheet object when none exists; returns it.
  static StoreSheet* Ensure();

  void Awake() override;
  void LateUpdate() override;

  engine::Button* BuyButton() const { return buy_.Get(); }
  engine::Button* CancelButton() const { return cancel_.Get(); }
  engine::Text* PriceText() const { return price_.Get(); }
  engine::Text* ProductText() const { return product_.Get(); }
  bool Showing() const;

 private:
  engine::Ref<engine::GameObject> panel_;
  engine::Ref<engine::Text> product_, price_;
  engine::Ref<engine::Button> buy_, cancel_;
};

}  // namespace sdk
