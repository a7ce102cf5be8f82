#pragma once
// The rate-us prompt: five star buttons (the first child of each is its lit star), a rate button
// and an "ask me later" button that appears a second after the prompt. Four or five stars hand
// the player to the store review through RatingController; fewer wait for the next app version;
// later waits two days. Opened by RatingController.
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "widgets/BasePopup.h"

namespace engine {
class Button;
}

class PopupRating : public BasePopup {
 public:
  static constexpr float LATER_DELAY_SECONDS = 1.f;  // unscaled
  static constexpr int STAR_COUNT = 5;

  std::vector<engine::Ref<engine::Button>> stars;
  engine::Ref<engine::Button> laterButton;
  engine::Ref<engine::Button> rateButton;

  int currentActiveStar = 0;  // stars chosen; 0: none

  void Show() override;
  // Every star unlit.
  void Refresh();
  // Star `index` (0-based) and those before it lit.
  void OnSelectStar(int index);
  void ActiveStar(engine::Button* star, bool active);
  void Rate();
  void MayBeLater();

  void Start() override;

 private:
  engine::Coroutine ShowLaterButton();
  void SetLaterVisible(bool visible);
  bool wired_ = false;
};
