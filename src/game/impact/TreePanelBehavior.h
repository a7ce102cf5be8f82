#pragma once
// One state of the tree panel (introduction or progress), as TreeResultPanel drives it.
#include <functional>

namespace ZudeDoz::Scripts {

class TreePanelBehavior {
 public:
  virtual ~TreePanelBehavior() = default;
  // `callback` closes the panel.
  virtual void Show(std::function<void()> callback) = 0;
  virtual void Hide() = 0;
  virtual void BeforeShow() = 0;
};

}  // namespace ZudeDoz::Scripts
