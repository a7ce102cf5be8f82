#pragma once
// Queries against the running engine's 2D world (raycasts, circle and point overlaps), the
// layer collision matrix and the query rules. Queries see colliders where their transforms are
// now, including moves made since the last step.
//
// Contacts reported (enter, stay, exit), by the bodies of the two colliders:
//   - a trigger is involved: always, whatever the bodies (a static trigger zone notices a
//     collider without a body moved by its transform);
//   - both solid, one dynamic: a collision with a physical response;
//   - both solid, one kinematic, none dynamic: a collision without a response;
//   - both solid and static (no body, or a static body): never.
// Pairs whose layers ignore each other, and colliders on the same body, never touch.
#include <limits>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

class Physics2D {
 public:
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int AllLayers = -1;
  static constexpr int DefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Rays and overlaps report trigger colliders too.
  static inline bool queriesHitTriggers = true;
  // A ray starting inside a collider hits it at the origin (distance 0, normal against the
  // ray); when false such colliders are passed through.
  static inline bool queriesStartInColliders = true;

  // Nearest hit within `distance` (world units) along `direction`; false when none.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                              int layerMask = DefaultRaycastLayers);
  // Every hit, nearest first; one per collider.
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                              int layerMask = DefaultRaycastLayers);
  // RaycastAll into `hits` (cleared first, its capacity kept), so a ray cast every frame allocates
  // nothing once the list has grown. Returns the number of hits.
  static size_t RaycastNonAlloc(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit2D>& hits,
                                int layerMask = DefaultRaycastLayers);
  // Colliders whose shape reaches within `radius` of `point`; in a stable order.
  static Collider2D* OverlapCircle(Vec2 point, float radius, int layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius,
                                                   int layerMask = DefaultRaycastLayers);
  // Colliders containing the point (segments never do).
  static Collider2D* OverlapPoint(Vec2 point, int layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = DefaultRaycastLayers);

  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  static Vec2 Gravity();
  static void SetGravity(Vec2 gravity);
};

}  // namespace engine
