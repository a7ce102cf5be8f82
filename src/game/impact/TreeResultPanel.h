#pragma once
// The tree-planting progress panel the win screen opens when enough progress was collected;
// it runs the continuation given to ShowProgress when it closes.
#include <functional>

#include "widgets/BasePopup.h"

namespace ZudeDoz::Scripts {

class TreeResultPanel : public BasePopup {
 public:
  void ShowProgress(std::function<void()> onClosed);
  // Closing runs the stored continuation once.
  void Hide() override;

 private:
  std::function<void()> onClosed_;
};

}  // namespace ZudeDoz::Scripts
