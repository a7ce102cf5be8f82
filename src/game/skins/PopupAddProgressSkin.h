#pragma once
// The skin-progress popup the win screen runs after the coins: a bar towards the next special
// skin (the first catalogue skin neither owned nor offered yet) fills by a random step; at 100 %
// the special-skin offer takes over and the rest of the progress carries over to the next skin.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "widgets/BasePopup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
}  // namespace engine
class PopupUnlockSpecialSkin;
class SkinLoader;

class PopupAddProgressSkin : public BasePopup {
 public:
  engine::Ref<PopupUnlockSpecialSkin> popupUnlockSpecialSkin;
  engine::Ref<engine::GameObject> skinProgressHolder;
  engine::Ref<engine::Text> skinProgressText;
  std::vector<engine::Ref<engine::SkeletonGraphic>> skinDisplay;
  std::vector<engine::Ref<SkinLoader>> skinLoader;
  engine::Ref<engine::Image> unlockMask;  // its fill is the part still locked
  engine::Ref<engine::GameObject> scaleContent;
  engine::Ref<engine::Button> goHomeButton;

  // Without a next special skin `callback` runs at once and nothing shows; otherwise it runs after
  // the animation unless the skin is complete (the offer then ends in the home screen).
  void CheckAndShow(std::function<void()> callback);
  void ShowTest() { CheckAndShow(nullptr); }
  // Uniform in [skin_filling_bar[0], skin_filling_bar[1]).
  static int GetSpecialSkinJump();
  void TryShowSkin(std::function<void()> callback);
  void GoHome();

  const std::string& NextUnlockSkin() const { return nextUnlockSkin; }
  // Percent the bar shows now.
  int ShownPercent() const;

  void Awake() override;

 private:
  engine::Coroutine ProgressRoutine(std::function<void()> callback);

  std::string nextUnlockSkin;
  int total = 0;
  engine::CoroutineHandle progressCoroutine_;
};
