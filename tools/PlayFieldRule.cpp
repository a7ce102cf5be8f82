/*
 * Measures the level objects that matter to the player against the play field and words the first
 * breach. Check walks the scene, chooses by component how to measure an object, and passes the
 * resulting rectangle to CheckObject. GrabArea measures by colliders and Picture by drawn shapes,
 * both merging rectangles through Grow. A breach is stored in problem_, which ends all later
 * checks, while starts_ carries the first seen control positions from one call to the next.
 */
#include "PlayFieldRule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "character/Player.h"
#include "character/TreasureChest.h"
#include "hazards/Bomb.h"
#include "hazards/Bridge2.h"
#include "hazards/Bug.h"
#include "hazards/ChainSaw.h"
#include "hazards/Elevator.h"
#include "hazards/Hedgehog.h"
#include "hazards/Laser.h"
#include "hazards/Mushroom.h"
#include "hazards/RosinHolder.h"
#include "hazards/Springs.h"
#include "hazards/StoneGenerator.h"
#include "hazards/StoneWater.h"
#include "hazards/TimeBomb.h"
#include "hazards/Trap.h"
#include "hazards/Trap2.h"
#include "mechanisms/BaseControl.h"
#include "mechanisms/Head.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TextMesh.h"

namespace {

void Grow(std::optional<engine::Rect>& acc, const engine::Rect& r) {
  // A rectangle without any extent would drag the union to its position, so it is skipped; one
  // flat in a single direction still counts.
  if (r.width <= 0 && r.height <= 0) return;
  if (!acc) {
    acc = r;
    return;
  }
  // Merges by edges, then turns them back into a size: {0, 0, 2, 1} with {1, -1, 3, 1} gives {0,
  // -1, 4, 2}.
  const float x0 = std::min(acc->x, r.x), y0 = std::min(acc->y, r.y);
  const float x1 = std::max(acc->x + acc->width, r.x + r.width);
  const float y1 = std::max(acc->y + acc->height, r.y + r.height);
  acc = engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

// What a finger can press on a control: its colliders except the end sensors.
std::optional<engine::Rect> GrabArea(const engine::GameObject& control) {
  std::optional<engine::Rect> out;
  for (engine::Collider2D* c : control.GetComponentsInChildren<engine::Collider2D>())
    if (c->Enabled() && !c->gameObject()->GetComponent<Head>()) Grow(out, c->bounds());
  // Stays empty when no collider qualified, and Check then passes over the object.
  return out;
}

// What the player sees of an object: its shapes and texts (effects and beams excluded).
std::optional<engine::Rect> Picture(const engine::GameObject& object) {
  std::optional<engine::Rect> out;
  for (engine::ShapeRenderer* r : object.GetComponentsInChildren<engine::ShapeRenderer>())
    if (r->Enabled()) Grow(out, r->Bounds());
  for (engine::TextMesh* r : object.GetComponentsInChildren<engine::TextMesh>())
    if (r->Enabled()) Grow(out, r->Bounds());
  return out;
}

std::string Fixed(float v) {
  char buf[32];
  // snprintf cuts an overlong number to the buffer and still terminates it.
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// Kinds measured by their picture. A new hazard must be listed here or in IsBodyProp, or Check
// will ignore it.
bool IsHazard(const engine::GameObject& g) {
  return g.GetComponent<Bomb>() || g.GetComponent<TimeBomb>() || g.GetComponent<ChainSaw>() ||
         g.GetComponent<Laser>() || g.GetComponent<Trap>() || g.GetComponent<Trap2>() ||
         g.GetComponent<Mushroom>() || g.GetComponent<RosinHolder>() || g.GetComponent<Springs>() ||
         g.GetComponent<StoneGenerator>();
}

// Creatures, lifts, pools and bridges are judged by what they touch with: their rigs and ropes
// draw past it.
bool IsBodyProp(const engine::GameObject& g) {
  return g.GetComponent<Bug>() || g.GetComponent<Hedgehog>() || g.GetComponent<Elevator>() ||
         g.GetComponent<StoneWater>() || g.GetComponent<Bridge2>();
}

}  // namespace

bool PlayFieldRule::CheckObject(const engine::GameObject& object, const engine::Rect& area, bool mayLeave,
                                float seconds) {
  // A used control may slide out through the frame; what is still on screen must stay visible.
  const engine::Rect visible = PlayField::Intersection(area, screen_);
  // No overlap with the screen, or only a shared edge, counts as off screen and passes.
  if (visible.width <= 0 || visible.height <= 0) return true;
  // With the screen's left edge at 0, an area from -1 to 1 is judged whole for an unused control
  // and fails, but as 0 to 1 for a used one.
  const engine::Rect judged = mayLeave ? visible : area;
  if (PlayField::Contains(field_, judged)) return true;
  std::string where;
  const float top = field_.y + field_.height, right = field_.x + field_.width;
  // The bands are tested before the sides, so an object over a corner is reported by its band. The
  // final else needs no test: the area is not contained and the other three edges are fine, so the
  // right one is crossed.
  if (judged.y + judged.height > top)
    where = "reaches under the top band (top " + Fixed(judged.y + judged.height) + " > " + Fixed(top) + ")";
  else if (judged.y < field_.y)
    where = "reaches under the bottom band (bottom " + Fixed(judged.y) + " < " + Fixed(field_.y) + ")";
  else if (judged.x < field_.x)
    where = "is cut by the left edge (left " + Fixed(judged.x) + " < " + Fixed(field_.x) + ")";
  else
    where = "is cut by the right edge (right " + Fixed(judged.x + judged.width) + " > " + Fixed(right) + ")";
  problem_ = "play field: '" + object.Name() + "' " + where + " at " + Fixed(seconds) + " s";
  return false;
}

bool PlayFieldRule::Check(const engine::Scene& level, float seconds) {
  if (!problem_.empty()) return false;
  for (const auto& owned : level.AllObjects()) {
    const engine::GameObject& g = *owned;
    if (!g.ActiveInHierarchy()) continue;
    std::optional<engine::Rect> area;
    bool mayLeave = false;
    // The first matching kind wins, so an object that is both a control and a hazard is measured
    // as a control.
    if (g.GetComponent<BaseControl>()) {
      area = GrabArea(g);
      // Moved from where it started: it has been used and may now leave through the frame.
      const engine::Vec3 p = g.transform()->Position();
      // try_emplace stores the position only on the first sight of a control and afterwards
      // returns the stored one. From a start at x = 2, 2.005 still counts as unmoved and 2.02 as
      // moved; a control that comes back to its start is judged whole again.
      auto [it, fresh] = starts_.try_emplace(&g, p);
      mayLeave = !fresh && (std::abs(it->second.x - p.x) > 0.01f || std::abs(it->second.y - p.y) > 0.01f);
    } else if (g.GetComponent<Player>()) {
      area = GrabArea(g);
    } else if (IsHazard(g) || g.GetComponent<TreasureChest>()) {
      area = Picture(g);
    } else if (IsBodyProp(g)) {
      area = GrabArea(g);
    }
    // Objects of other kinds, or with nothing to measure, have no area and pass. The first failure
    // ends the walk.
    if (area && !CheckObject(g, *area, mayLeave, seconds)) return false;
  }
  return true;
}
