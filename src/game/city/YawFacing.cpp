/*
 * Turns a yaw in degrees into one of up to three drawn poses, plus a mirror flip for left. SetYaw
 * keeps the exact number and changes the art; the free functions do the same for an object that
 * may have no facing component.
 */
#include "city/YawFacing.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace Tessel::CityBuildingModule {
namespace {
const bool kRegistered = engine::ComponentType<YawFacing>("YawFacing")
                             .Field("yaw", &YawFacing::yaw)
                             .Field("_sidePose", &YawFacing::_sidePose)
                             .Field("_frontPose", &YawFacing::_frontPose)
                             .Field("_backPose", &YawFacing::_backPose)
                             .Register();
}

int YawFacing::Quarter(float degrees) {
  // Rounds to the nearest quarter, halves away from zero: 134 gives 90 and 135 gives 180. The
  // remainder keeps its sign, so -90 gives -1, which becomes 3 and then 270; 450 wraps to 90.
  const int q = static_cast<int>(std::lround(degrees / 90.0)) % 4;
  return (q < 0 ? q + 4 : q) * 90;
}

void YawFacing::SetYaw(float degrees) {
  yaw = degrees;
  const int q = Quarter(degrees);
  // A pose counts only if the art has it; otherwise the side view stays on, so the object never
  // vanishes.
  const bool front = q == 180 && _frontPose.Get();
  const bool back = q == 0 && _backPose.Get();
  if (engine::GameObject* side = _sidePose.Get()) side->SetActive(!front && !back);
  if (engine::GameObject* f = _frontPose.Get()) f->SetActive(front);
  if (engine::GameObject* b = _backPose.Get()) b->SetActive(back);
  // Left (270) mirrors the right-facing art; the away and towards poses keep their own drawing.
  engine::Vec3 s = transform()->LocalScale();
  // The absolute value comes first, so repeated calls with 270 do not flip the art back, and its
  // width is kept.
  s.x = std::fabs(s.x) * (q == 270 ? -1.f : 1.f);
  transform()->SetLocalScale(s);
}

float YawOf(engine::GameObject* object) {
  YawFacing* facing = object ? object->GetComponent<YawFacing>() : nullptr;
  return facing ? facing->Yaw() : 0.f;
}

void SetYawOf(engine::GameObject* object, float degrees) {
  if (YawFacing* facing = object ? object->GetComponent<YawFacing>() : nullptr) facing->SetYaw(degrees);
}

}  // namespace Tessel::CityBuildingModule
