#pragma once
// One tile of the skin shop: a podium with a small idle preview of its skin, the worn mark, and
// the coin or video button of a skin not yet owned (covered while the price is out of reach).
// The shop builds the tiles and buys through the callback; tapping an owned tile wears it.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "skins/SkinData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class PreviewSkinUI;
class SkinLoader;

class SkinBox : public engine::Component {
 public:
  using BuyCallback = std::function<void(SkinBox*, const SkinData&, UnlockType)>;

  engine::Ref<engine::Image> podiumImg;
  engine::Ref<engine::GameObject> equipped;
  engine::Ref<engine::Button> unlockByCoinBtn;
  engine::Ref<engine::Button> unlockByAdsBtn;
  engine::Ref<engine::GameObject> blackImgNotEnoughCoin;
  engine::Ref<engine::Text> unlockCoinText;
  engine::Ref<PreviewSkinUI> previewSkinUI;
  engine::Ref<SkinLoader> skinLoader;
  engine::Ref<engine::Button> selectButton;  // the tile itself

  SkinData skinData;
  UnlockType unlockType = UnlockType::NONE;
  BuyCallback onBuyCallback;
  bool unlocked = false;

  // With `reloadAnim` the tile's art is loaded again and its preview starts idling.
  void Load(const SkinData& skin, BuyCallback callback, bool reloadAnim = true);
  // Load again with the same skin and callback, the animation left running.
  void Reload();
  void OnSelect();
  void OnUnlockByAdsClick();
  void OnUnlockByCoinClick();

  void Awake() override;

 private:
  bool CanPay() const;
  engine::Color podiumColour_ = engine::Color::White();
};
