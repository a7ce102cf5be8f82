#pragma once
// One package of the special offer: its price from the store and the buy button, which hands
// the package's product id to the offer.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class SpecialOfferTab : public engine::Component {
 public:
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Button> buyButton;

  // Keeps the id and shows the store's price text for it.
  void LoadPack(const std::string& packId);
  void SetCallbackBuy(std::function<void(const std::string&)> callback);
  // The buy button: runs the callback with the package's id.
  void OnBuyClick();
  const std::string& PackId() const { return packId; }

 private:
  std::string packId;
  std::function<void(const std::string&)> callback;
  bool wired_ = false;
};
