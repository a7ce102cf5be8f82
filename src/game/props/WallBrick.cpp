#include "props/WallBrick.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/ShapeRenderer.h"

namespace {
const bool kRegistered = engine::ComponentType<WallBrick>("WallBrick")
                             .Field("scaleX", &WallBrick::scaleX)
                             .Field("scaleY", &WallBrick::scaleY)
                             .Field("wall", &WallBrick::wall)
                             .Field("border", &WallBrick::border)
                             .Field("horizonCollider", &WallBrick::horizonCollider)
                             .Field("verticalCollider", &WallBrick::verticalCollider)
                             .Register();
constexpr float kBorderMargin = 0.3f;
}  // namespace

void WallBrick::OnValidate() {
  if (engine::ShapeRenderer* w = wall.Get()) w->size = {scaleX, scaleY};
  if (engine::ShapeRenderer* b = border.Get()) b->size = {scaleX + kBorderMargin, scaleY + kBorderMargin};
  // The first collider of each list lies on the positive side; the others mirror it onto the
  // negative side. They mirror the first one's offset rather than their own, so validating twice
  // gives the same layout instead of flipping them back.
  engine::BoxCollider2D* firstH = horizonCollider.empty() ? nullptr : horizonCollider[0].Get();
  for (size_t i = 0; i < horizonCollider.size(); ++i) {
    engine::BoxCollider2D* c = horizonCollider[i].Get();
    if (!c) continue;
    c->size.x = scaleX;
    if (i == 0)
      c->offset.y = scaleY / 2;
    else
      c->offset = {firstH ? -firstH->offset.x : -c->offset.x, -scaleY / 2};
  }
  engine::BoxCollider2D* firstV = verticalCollider.empty() ? nullptr : verticalCollider[0].Get();
  for (size_t i = 0; i < verticalCollider.size(); ++i) {
    engine::BoxCollider2D* c = verticalCollider[i].Get();
    if (!c) continue;
    c->size.y = scaleY;
    if (i == 0)
      c->offset.x = scaleX / 2;
    else
      c->offset = {-scaleX / 2, firstV ? -firstV->offset.y : -c->offset.y};
  }
}
