/*
 * Places the active children of a rect one after another along an axis by writing their
 * transforms' local positions. Rebuild first sums the sizes and gaps to find where the row starts,
 * then walks a cursor from child to child. It works in the group's pivot-relative units, which are
 * also the units of the children's local positions.
 */
#include "platform/ui/LayoutGroup.h"

#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Rebuild() {
  auto* self = gameObject()->GetComponent<RectTransform>();
  if (!self) return;
  std::vector<RectTransform*> kids;
  for (Transform* t : transform()->Children())
    if (t->gameObject()->ActiveSelf())
      if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) kids.push_back(rt);
  // With no children, size() - 1 below would wrap around.
  if (kids.empty()) return;
  Rect r = self->GetRect();
  bool h = axis == LayoutAxis::Horizontal;
  // Gaps lie only between children: three of width 100 with spacing 10 need 320.
  float total = spacing * float(kids.size() - 1);
  for (auto* k : kids) total += h ? k->Size().x : k->Size().y;
  // The leading edge of the first child: left for a row, top for a column, since y points up. A
  // centred 320 row in a rect from -200 to 200 without padding starts at -160; one too long for
  // the rect overflows equally at both ends.
  float start;
  if (h)
    start = centerContent ? r.x + paddingLeft + (r.width - paddingLeft - paddingRight - total) / 2
                          : r.x + paddingLeft;
  else
    start = centerContent ? r.y + r.height - paddingTop - (r.height - paddingTop - paddingBottom - total) / 2
                          : r.y + r.height - paddingTop;
  float cursor = start;
  for (auto* k : kids) {
    Vec2 size = k->Size();
    Vec2 pos;
    if (h) {
      float cross0 = r.y + r.height - paddingTop, cross1 = r.y + paddingBottom;
      // The cursor marks the child's edge, while a position places its pivot. A 100-wide child
      // with pivot 0.5 at cursor -160 goes to -110, and with spacing 10 the next cursor is -50.
      pos.x = cursor + size.x * k->pivot.x;
      // The first end is the top edge, so childAlignment 0 means top and 1 means bottom.
      pos.y = math::Lerp(cross0 - size.y * (1 - k->pivot.y), cross1 + size.y * k->pivot.y, childAlignment);
      cursor += size.x + spacing;
    } else {
      float cross0 = r.x + paddingLeft, cross1 = r.x + r.width - paddingRight;
      pos.y = cursor - size.y * (1 - k->pivot.y);
      pos.x = math::Lerp(cross0 + size.x * k->pivot.x, cross1 - size.x * (1 - k->pivot.x), childAlignment);
      cursor -= size.y + spacing;
    }
    // Local position directly: the group owns the children's placement.
    Vec3 lp = k->transform()->LocalPosition();
    // Depth is kept; only x and y belong to the layout.
    k->transform()->SetLocalPosition({pos.x, pos.y, lp.z});
  }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
  if (!rect) return;
  for (auto* g : rect->gameObject()->GetComponentsInChildren<LayoutGroup>(false)) g->Rebuild();
}

static const bool kRegistered = ComponentType<LayoutGroup>("LayoutGroup")
                                    .Field("axis", &LayoutGroup::axis)
                                    .Field("spacing", &LayoutGroup::spacing)
                                    .Field("paddingLeft", &LayoutGroup::paddingLeft)
                                    .Field("paddingRight", &LayoutGroup::paddingRight)
                                    .Field("paddingTop", &LayoutGroup::paddingTop)
                                    .Field("paddingBottom", &LayoutGroup::paddingBottom)
                                    .Field("childAlignment", &LayoutGroup::childAlignment)
                                    .Field("centerContent", &LayoutGroup::centerContent)
                                    .Register();

}  // namespace engine
