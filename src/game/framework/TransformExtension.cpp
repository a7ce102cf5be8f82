/*
 * Moves a node along the world's x axis and ignores a null node.
 */
#include "framework/TransformExtension.h"

#include "platform/engine/Transform.h"

void TransformExtension::SetPositionX(engine::Transform* node, float x) {
  if (node) node->SetPositionX(x);
}
