#pragma once
// One of the five checkmarks of a tree progress bar: shows its complete or empty sprite and pops
// when the bar reaches it.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
}

namespace ZudeDoz::Scripts {

enum class CheckMarkSate { Complete = 0, Empty = 1 };

class Checkmark : public engine::Component {
 public:
  std::vector<std::string> circles;  // icon names: [0] complete, [1] empty
  engine::Ref<engine::Image> imageCircle;

  void Init(CheckMarkSate state);
  // Pops to 1.1 over 0.5 s and back over 0.5 s.
  void Scale();
  CheckMarkSate State() const { return state_; }

 private:
  CheckMarkSate state_ = CheckMarkSate::Empty;
};

}  // namespace ZudeDoz::Scripts
