/*
 * Keeps track of which blocking objects lie in a waypoint's trigger zone, and opens the way when
 * the last one leaves. Enter and exit events work on two lists in step: one counts colliders per
 * blocker, the other holds the blockers themselves. Only an exit that empties the second list
 * reports to the character.
 */
#include "character/BlockWay.h"

#include <algorithm>

#include "character/Player.h"
#include "framework/SceneObjectSearch.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace {

const bool kRegistered = engine::ComponentType<BlockWay>("BlockWay")
                             .Field("listBar", &BlockWay::listBar)
                             .Field("canPass", &BlockWay::canPass)
                             .Field("isGoToRight", &BlockWay::isGoToRight)
                             .Field("needToMove", &BlockWay::needToMove)
                             .Register();

// The character of this way's scene; any loaded one when the scene has none.
Player* LevelPlayer(const BlockWay& way) {
  auto players = SceneObjectSearch::FindObjectsOfType<Player>();
  for (Player* p : players)
    if (p->gameObject()->GetScene() == way.gameObject()->GetScene()) return p;
  return players.empty() ? nullptr : players.front();
}

}  // namespace

bool BlockWay::IsBlocker(const engine::GameObject* object) {
  return object &&
         (object->CompareTag("bar") || object->CompareTag("lock") || object->CompareTag("big stone"));
}

void BlockWay::OnTriggerEnter2D(engine::Collider2D* other) {
  engine::GameObject* object = other ? other->gameObject() : nullptr;
  if (!IsBlocker(object)) return;
  // Matched by object id, so a blocker with two colliders is listed once with count 2. Its first
  // exit lowers that to 1 and changes nothing else; the second removes it.
  auto it =
      std::find_if(inside_.begin(), inside_.end(), [&](const auto& e) { return e.first == object->Id(); });
  if (it != inside_.end()) {
    ++it->second;
  } else {
    inside_.emplace_back(object->Id(), 1);
    listBar.emplace_back(object);
  }
  canPass = false;
}

void BlockWay::OnTriggerExit2D(engine::Collider2D* other) {
  engine::GameObject* object = other ? other->gameObject() : nullptr;
  if (!IsBlocker(object)) return;
  auto it =
      std::find_if(inside_.begin(), inside_.end(), [&](const auto& e) { return e.first == object->Id(); });
  // An exit without a recorded enter is ignored, so it cannot open the way.
  if (it == inside_.end()) return;
  if (--it->second > 0) return;
  inside_.erase(it);
  // Also drops references to objects that no longer exist, which would otherwise keep the list
  // from becoming empty.
  std::erase_if(listBar, [&](const engine::Ref<engine::GameObject>& r) {
    engine::GameObject* g = r.Get();
    return !g || g == object;
  });
  if (!listBar.empty()) return;
  // Set before the call, so the way already counts as passable while OpenWay runs.
  canPass = true;
  if (Player* player = LevelPlayer(*this)) player->OpenWay(this);
}
