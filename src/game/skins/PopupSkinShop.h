#pragma once
// The skin shop popup of the home screen, reached through Instance() (the newest one): a
// scrolling grid of SkinBox tiles in rows of three beside a large preview of the worn skin.
// Tapping an owned tile wears it; a tile's buttons buy the others for coins or a video.
#include <string>
#include <vector>

#include "framework/SingletonComponent.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "skins/SkinBox.h"
#include "widgets/BasePopup.h"

namespace engine {
class ParticleSystem;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine
class PreviewSkinUI;
class SkinLoader;
class SkinShopRow;

class PopupSkinShop : public SingletonComponent<PopupSkinShop, SingletonRule::NewestWins, false, BasePopup> {
 public:
  static constexpr int TILES_PER_ROW = 3;

  engine::Ref<engine::ScrollRect> skinScrollRect;
  engine::Ref<SkinLoader> skinLoader;
  engine::Ref<PreviewSkinUI> previewSkinUI;
  engine::Ref<engine::RectTransform> rowHolder;
  std::string skinShopRowPrefab = "Skins/SkinShopRow";  // content/prefabs/<path>.json
  engine::Ref<engine::GameObject> cofettiPs;            // celebration shown on a purchase
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Text> coinText;  // the shop's own coin count (the menu's is under the shade)
  float deltaY = 0;                    // canvas units kept above a focused tile
  bool showOnStart = false;            // a scene that opens on the shop (the README picture)

  std::vector<engine::Ref<SkinShopRow>> skinShopRows;
  std::vector<engine::Ref<SkinBox>> skinBoxes;  // catalogue order

  // The registered shop, else one still hidden since its scene loaded (it registers when it first
  // wakes, which a hidden popup has not done yet); null when the scene has none.
  static PopupSkinShop* Find();

  void Show() override;
  void Hide() override;
  void Reload();
  void OnSetSkin();
  void OnCoinChange();
  void OnUnlock(SkinBox* box, const SkinData& skin, UnlockType unlockType);
  void OnUnlockSkinSuccess(SkinBox* box, const SkinData& skin);
  SkinShopRow* GetNewRow();
  void FocusCurrentSkin();
  void SnapTo(engine::RectTransform* target);
  // The grid build has placed every tile.
  bool GridBuilt() const { return !initSkinCoroutine && built_; }

 protected:
  void OnSingletonAwake() override;
  void OnSingletonDestroy() override;
  void Start() override;

 private:
  engine::Coroutine InitSkin();
  void FitRowHolder();

  engine::CoroutineHandle initSkinCoroutine;
  bool built_ = false;
  bool subscribed_ = false;
};
