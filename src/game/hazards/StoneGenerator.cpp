/*
 * A coroutine launched by Start calls GenerateStone at a fixed interval, and that looks in spare_
 * before building from the template. Stones enter spare_ through TakeBack, which Stone calls on
 * its generator when its shrink ends. GenerateStone sets that generator link on each pour, which
 * closes the loop.
 */
#include "hazards/StoneGenerator.h"

#include "hazards/Stone.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
const bool kRegistered = engine::ComponentType<StoneGenerator>("StoneGenerator")
                             .Field("stonePrefab", &StoneGenerator::stonePrefab)
                             .Register();

engine::Coroutine Pour(engine::Ref<StoneGenerator> self) {
  // The reference is resolved again after each wait, so the loop ends once the generator is gone
  // instead of using a stale pointer.
  while (StoneGenerator* generator = self.Get()) {
    // A failed pour ends the coroutine, so a wrong template path logs one error and not one every
    // 0.35 s.
    if (!generator->GenerateStone()) co_return;
    co_await engine::WaitForSeconds(StoneGenerator::kInterval);
  }
}
}  // namespace

void StoneGenerator::Start() { StartCoroutine(Pour(engine::Ref<StoneGenerator>(this))); }

engine::GameObject* StoneGenerator::Reuse() {
  while (!spare_.empty()) {
    engine::GameObject* stone = spare_.back().Get();
    spare_.pop_back();
    // A spare that has died, is about to be destroyed or now hangs under another parent is
    // dropped, and the search goes on with the one before it.
    if (stone && !stone->IsDestroyPending() && stone->transform()->Parent() == transform()) return stone;
  }
  return nullptr;
}

engine::GameObject* StoneGenerator::GenerateStone() {
  engine::GameObject* stone = Reuse();
  const bool reused = stone != nullptr;
  if (!stone) stone = engine::Resources::Instantiate(stonePrefab, transform());
  if (!stone) {
    engine::Log::Error("StoneGenerator '{}': no stone template '{}'", Name(), stonePrefab);
    return nullptr;
  }
  const engine::Vec3 p = transform()->Position();
  stone->transform()->SetRotation(static_cast<float>(engine::Random::Range(-360, 360)));
  stone->transform()->SetPosition({p.x + engine::Random::Range(-0.5f, 0.5f), p.y, 0});
  Stone* piece = stone->GetComponent<Stone>();
  if (piece) piece->generator = this;
  // A reused stone still has the speed and the finished shrink of its last life; a new one is set
  // up by its own Start.
  if (reused) {
    if (auto* body = stone->GetComponent<engine::Rigidbody2D>()) {
      body->velocity = {};
      body->angularVelocity = 0;
    }
    stone->SetActive(true);
    if (piece) piece->Restart();
  }
  return stone;
}

void StoneGenerator::TakeBack(engine::GameObject* stone) {
  if (!stone) return;
  if (spare_.size() >= kMaxSpare || stone->transform()->Parent() != transform()) {
    engine::Destroy(stone);
    return;
  }
  stone->SetActive(false);
  spare_.emplace_back(stone);
}
