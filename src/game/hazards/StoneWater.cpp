/*
 * Start gathers the stones to wait for, the trigger collects those that have arrived, and a
 * coroutine checks once a second whether the pool can become land. TurnOnLand compares the sizes
 * of the two lists, so the code here avoids adding a stone twice to either. The change happens
 * once: isTurnOnLand blocks a repeat and also ends the coroutine. Once the level is over, Update
 * keeps the mask hidden.
 */
#include "hazards/StoneWater.h"

#include <algorithm>

#include "hazards/HazardEffects.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteMask.h"

namespace {
const bool kRegistered = engine::ComponentType<StoneWater>("StoneWater")
                             .Field("listStones", &StoneWater::listStones)
                             .Field("land", &StoneWater::land)
                             .Field("fakeZone", &StoneWater::fakeZone)
                             .Field("mask", &StoneWater::mask)
                             .Field("lackStoneCount", &StoneWater::lackStoneCount)
                             .Register();
}  // namespace

void StoneWater::Start() {
  for (engine::Rigidbody2D* body : GetComponentsInChildren<engine::Rigidbody2D>(true)) {
    if (!body->gameObject()->CompareTag("water stone")) continue;
    engine::Ref<engine::Rigidbody2D> ref(body);
    // A child already listed in the editor is skipped; counting it twice would raise the number of
    // stones needed.
    if (std::find(listStones.begin(), listStones.end(), ref) == listStones.end()) listStones.push_back(ref);
  }
  inWaterStone.clear();
  StartCoroutine(CheckAllStoneStop());
}

void StoneWater::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag("water stone")) return;
  engine::Ref<engine::GameObject> stone(other->gameObject());
  // A stone that leaves and falls back in, or enters with several colliders, still counts once.
  if (std::find(inWaterStone.begin(), inWaterStone.end(), stone) == inWaterStone.end())
    inWaterStone.push_back(stone);
}

engine::Coroutine StoneWater::CheckAllStoneStop() {
  while (!isTurnOnLand) {
    // The wait comes before the first check, since stones that have not begun to fall would look
    // like stones at rest.
    co_await engine::WaitForSeconds(1);
    // A stone moving left or down counts as resting, as the pool always has.
    const bool moving = std::any_of(listStones.begin(), listStones.end(), [](const auto& ref) {
      const engine::Rigidbody2D* body = ref.Get();
      // A reference that no longer resolves counts as resting, so a lost stone cannot hold up the
      // pool.
      return body && (body->velocity.x > kMovingSpeed || body->velocity.y > kMovingSpeed);
    });
    if (!moving) TurnOnLand();
  }
}

void StoneWater::TurnOnLand() {
  if (isTurnOnLand) return;
  // With 30 stones and 10 allowed to be missing, 20 in the pool are too few and 21 are enough. The
  // sizes are cast to int so that a list shorter than lackStoneCount gives a negative limit and
  // not a huge unsigned one.
  if (static_cast<int>(inWaterStone.size()) <= static_cast<int>(listStones.size()) - lackStoneCount) return;
  isTurnOnLand = true;
  engine::SpriteMask* clip = nullptr;
  if (engine::GameObject* m = mask.Get()) clip = m->GetComponentInChildren<engine::SpriteMask>(true);
  for (const auto& ref : listStones) {
    engine::Rigidbody2D* body = ref.Get();
    if (!body) continue;
    body->velocity = {};
    // The body has to be static before its colliders go off, or the pile would fall through the
    // floor.
    body->bodyType = engine::RigidbodyType2D::Static;
    for (engine::Collider2D* c : body->gameObject()->GetComponents<engine::Collider2D>())
      c->SetEnabled(false);
    for (engine::Renderer* r : body->GetComponentsInChildren<engine::Renderer>(true)) {
      r->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
      r->mask = clip;
    }
  }
  if (engine::GameObject* f = fakeZone.Get()) f->SetActive(false);
  if (engine::GameObject* l = land.Get()) l->SetActive(true);
  if (engine::GameObject* m = mask.Get()) m->SetActive(true);
}

void StoneWater::Update() {
  if (!HazardEffects::LevelOver()) return;
  // Tested every frame, because the coroutine may still switch the mask on after the level has
  // ended.
  if (engine::GameObject* m = mask.Get(); m && m->ActiveSelf()) m->SetActive(false);
}
