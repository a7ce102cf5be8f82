#pragma once
// The wheel's fixed pointer: a trigger collider that reports the segment it enters. It keeps its
// local position every frame so the turning wheel never drags it along.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Collider2D;
}
class RouletteItemCollider;

class RouletteArrow : public engine::Component {
 public:
  engine::Ref<engine::Collider2D> collider2D;
  engine::Ref<RouletteItemCollider> selectedItem;
  std::function<void(RouletteItemCollider*)> onColliderEnter;

  void ActiveCollider(bool on);

  void OnEnable() override;
  void LateUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 private:
  bool havePosition_ = false;
  engine::Vec3 localPosition_{0, 0, 0};
};
