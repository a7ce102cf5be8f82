#pragma once
// Shows the tree panel's tree growing in stages: the object holding the tree picture (which is
// filled from the bottom with the percent) grows at each stage the fill reaches, easing into the
// new size.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
}

namespace ZudeDoz::Scripts {

class TreeStageView : public engine::Component {
 public:
  engine::Ref<engine::Image> tree;
  std::vector<float> stageStarts{0.f, 0.3f, 0.6f, 1.f};    // fill at which each stage begins
  std::vector<float> stageScales{0.6f, 0.75f, 0.9f, 1.f};  // size of the tree in each stage
  float easeSeconds = 0.4f;

  void LateUpdate() override;
  // The scale of the stage that `fill` has reached.
  float StageScale(float fill) const;
};

}  // namespace ZudeDoz::Scripts
