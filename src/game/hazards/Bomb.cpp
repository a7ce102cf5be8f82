/*
 * Sets a bomb off on contact or through an outside call to Explode(), and applies an effect chosen
 * by tag to what it hits. canDestroyTag decides what counts, for the contact and for the blast
 * alike, and CheckCollision() turns a tag into its effect. A blast can set off further bombs while
 * it is still running, so the state that stops a second explosion is set before any effect starts.
 */
#include "hazards/Bomb.h"

#include <algorithm>

#include "audio/SoundController.h"
#include "framework/SceneObjectSearch.h"
#include "hazards/HazardEffects.h"
#include "hazards/RosinHolder.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/ParticleSystem.h"
#include "props/CameraShake.h"

namespace {
const bool kRegistered = engine::ComponentType<Bomb>("Bomb")
                             .Field("bombPS", &Bomb::bombPS)
                             .Field("hasRosin", &Bomb::hasRosin)
                             .Field("isRangeBomb", &Bomb::isRangeBomb)
                             .Field("range", &Bomb::range)
                             .Register();
}  // namespace

void Bomb::InitTag() {
  // A flag marks the list as built, not its being non-empty, so removed tags do not come back when
  // Explode() calls this again.
  if (tagsBuilt_) return;
  tagsBuilt_ = true;
  canDestroyTag = {"player", "bug", "big stone", "laser_head", "hedgehog", "rosin", "mushroom"};
  if (hasRosin) canDestroyTag.emplace_back("bomb");
}

// Works on the built list, so InitTag() has to run first: before that there is nothing to remove,
// and the later build adds the full set.
void Bomb::RemoveTag(const std::string& v) {
  auto it = std::find(canDestroyTag.begin(), canDestroyTag.end(), v);
  if (it != canDestroyTag.end()) canDestroyTag.erase(it);
}

void Bomb::Start() { InitTag(); }

void Bomb::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject;
  if (!other || !HazardEffects::HasTag(canDestroyTag, other->Tag())) return;
  // The touched object is hit here because without isRangeBomb the explosion strikes nothing
  // through CheckCollision().
  CheckCollision(other);
  Explode();
}

// Does not consult canDestroyTag, so callers filter first: an unlisted tag would end in the last
// branch and be destroyed. "laser_head" and "rosin" reach that branch on purpose of the list,
// having no effect of their own.
void Bomb::CheckCollision(engine::GameObject* go) {
  if (!go) return;
  const std::string& tag = go->Tag();
  if (tag == "player")
    HazardEffects::KillPlayer(go);
  else if (tag == "big stone")
    HazardEffects::BreakStone(go);
  else if (tag == "bug")
    HazardEffects::KillBug(go);
  else if (tag == "hedgehog")
    HazardEffects::KillHedgehog(go);
  else if (tag == "bomb")
    HazardEffects::ExplodeBomb(go);
  else if (tag == "mushroom")
    HazardEffects::ExplodeMushroom(go);
  else
    engine::Destroy(go);
}

void Bomb::Explode() {
  if (_isExplode) return;
  // Raised before the blast: two rosin range bombs within reach of each other would otherwise keep
  // setting each other off.
  _isExplode = true;
  // Another object may set the bomb off before its Start() has run, when the tag list is still
  // empty.
  InitTag();

  HazardEffects::PlayDetached(bombPS.Get(), 2.f);

  if (hasRosin)
    for (RosinHolder* holder : SceneObjectSearch::FindObjectsOfType<RosinHolder>()) holder->Active();

  if (isRangeBomb) {
    // Collected as handles first: each hit may set off another bomb, which queries again.
    std::vector<engine::Ref<engine::GameObject>> inRange;
    const engine::Vec2 centre = transform()->Position().xy();
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(centre, range)) {
      engine::GameObject* go = c->gameObject();
      if (go == gameObject() || !HazardEffects::HasTag(canDestroyTag, go->Tag())) continue;
      engine::Ref<engine::GameObject> ref(go);
      // The query can return several colliders of one object; keeping each object once means it is
      // hit once.
      if (std::find(inRange.begin(), inRange.end(), ref) == inRange.end()) inRange.push_back(ref);
    }
    // Looked up again at its turn, since an earlier hit in this loop may have destroyed the object
    // or marked it.
    for (const auto& ref : inRange)
      if (engine::GameObject* go = ref.Get(); go && !go->IsDestroyPending()) CheckCollision(go);
  }

  auto shakers = SceneObjectSearch::FindObjectsOfType<CameraShake>();
  if (!shakers.empty()) shakers.front()->Shake(0.3f, 4, 10);

  if (SoundController* sound = SoundController::Instance()) sound->PlayBombSound();

  engine::Destroy(gameObject());
}
