#pragma once
// The five-checkmark tree progress bar: on the game screen, on the win screen and on the tree
// panel's introduction. Each won level adds 25 cycle points (Upgrade, from the win screen); the
// bar shows the points as its fill and checkmarks and the tree's percent as a small tree and a
// text. It stays hidden until its introduction has run and again once the tree is planted.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace ZudeDoz::Scripts {

class Checkmark;

class TreeProgressBar : public engine::Component {
 public:
  std::vector<engine::Ref<Checkmark>> checkmarks;  // for 0, 25, 50, 75 and 100 points
  engine::Ref<engine::Image> filled;
  engine::Ref<engine::Image> filledTree;
  engine::Ref<engine::Image> shine, barShining;
  engine::Ref<engine::Text> text;
  int currentProgress = 0;
  int oldProgress = -25;
  bool inGameProgressBar = false;
  bool introBar = false;
  engine::Ref<engine::GameObject> endIntroPosition;
  engine::Ref<engine::GameObject> barParent;

  void Awake() override;

  // Shows (with its frame) and answers true when the bars count: introduction done, tree not
  // planted, feature not switched off; hides and answers false otherwise.
  bool Enable();
  // After a win: the cycle step (store points + 25), then the fill animation.
  void Upgrade();
  // Fills from oldProgress to currentProgress over 2 s; `treeTotalProgress` is the percent.
  void SetProgress(int treeTotalProgress);
  void SetProgressImmediately();
  void SetProgressImmediatelyIntroBar();
  void AfterUpgradeTree() { SetProgressImmediately(); }
  // The game screen's bar, once: the shine introduction.
  void TryShowIntroAnimation();
  // Shown whole, in its final place, for the introductions.
  void PreSet();
  void SetRightPosition();
  void EnableCheckmarks(int progress);
  void CheckmarkAnimation(int progress);
  bool LetShowBar() const;

 private:
  void ShowStored();
  engine::Tween fill_;
};

}  // namespace ZudeDoz::Scripts
