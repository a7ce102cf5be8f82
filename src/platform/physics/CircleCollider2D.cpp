#include "platform/physics/CircleCollider2D.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/ShapeList.h"

namespace engine {

static const bool kRegistered = ComponentType<CircleCollider2D>("CircleCollider2D")
                                    .Base<Collider2D>()
                                    .Field("radius", &CircleCollider2D::radius)
                                    .Register();

void CircleCollider2D::BuildShapes(ShapeList& out) const { out.AddCircle(offset, radius); }

void CircleCollider2D::AppendShapeKey(std::vector<float>& key) const { key.push_back(radius); }

}  // namespace engine
