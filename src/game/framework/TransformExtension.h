#pragma once
// Transform shortcuts the level props use.
namespace engine {
class Transform;
}

class TransformExtension {
 public:
  // Sets the x of the node's world position, keeping y and z.
  static void SetPositionX(engine::Transform* node, float x);
};
