#include "platform/physics/BoxCollider2D.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/ShapeList.h"

namespace engine {

static const bool kRegistered = ComponentType<BoxCollider2D>("BoxCollider2D")
                                    .Base<Collider2D>()
                                    .Field("size", &BoxCollider2D::size)
                                    .Field("edgeRadius", &BoxCollider2D::edgeRadius)
                                    .Register();

void BoxCollider2D::BuildShapes(ShapeList& out) const { out.AddBox(offset, size, edgeRadius); }

void BoxCollider2D::AppendShapeKey(std::vector<float>& key) const {
  key.insert(key.end(), {size.x, size.y, edgeRadius});
}

}  // namespace engine
