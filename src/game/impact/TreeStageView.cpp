/*
 * Scales its own object each frame towards the size of the stage that the tree picture's fill has
 * reached. The fill is only read here, so whatever changes it also drives the growth.
 */
#include "impact/TreeStageView.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

namespace ZudeDoz::Scripts {
namespace {
const bool kRegistered = engine::ComponentType<TreeStageView>("TreeStageView")
                             .Field("tree", &TreeStageView::tree)
                             .Field("stageStarts", &TreeStageView::stageStarts)
                             .Field("stageScales", &TreeStageView::stageScales)
                             .Field("easeSeconds", &TreeStageView::easeSeconds)
                             .Register();
}  // namespace

float TreeStageView::StageScale(float fill) const {
  float scale = stageScales.empty() ? 1.f : stageScales.front();
  // The last stage reached wins, so the starts must ascend: with the defaults, 0.65 gives 0.9. The
  // small tolerance lets a fill of 0.29995 count as 0.3.
  for (size_t i = 0; i < stageStarts.size() && i < stageScales.size(); ++i)
    if (fill >= stageStarts[i] - 1e-4f) scale = stageScales[i];
  return scale;
}

void TreeStageView::LateUpdate() {
  engine::Image* image = tree.Get();
  if (!image) return;
  engine::Transform* t = transform();
  const float target = StageScale(image->GetFill());
  const float now = t->LocalScale().x;
  // Each frame covers a share of the remaining gap: 0.1 s at an ease of 0.4 s moves 0.6 towards
  // 0.75 by a quarter, to 0.6375. The cap at 1 prevents overshoot on long frames, and an ease of
  // zero or less jumps straight there.
  const float step = easeSeconds > 0 ? std::min(1.f, engine::Time::UnscaledDeltaTime() / easeSeconds) : 1.f;
  const float s = now + (target - now) * step;
  t->SetLocalScale({s, s, 1});
}

}  // namespace ZudeDoz::Scripts
