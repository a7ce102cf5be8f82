#include "hazards/StoneGenerator.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"

namespace {
const bool kRegistered = engine::ComponentType<StoneGenerator>("StoneGenerator")
                             .Field("stonePrefab", &StoneGenerator::stonePrefab)
                             .Register();

engine::Coroutine Pour(engine::Ref<StoneGenerator> self) {
  while (StoneGenerator* generator = self.Get()) {
    if (!generator->GenerateStone()) co_return;
    co_await engine::WaitForSeconds(StoneGenerator::kInterval);
  }
}
}  // namespace

void StoneGenerator::Start() { StartCoroutine(Pour(engine::Ref<StoneGenerator>(this))); }

engine::GameObject* StoneGenerator::GenerateStone() {
  engine::GameObject* stone = engine::Resources::Instantiate(stonePrefab, transform());
  if (!stone) {
    engine::Log::Error("StoneGenerator '{}': no stone template '{}'", Name(), stonePrefab);
    return nullptr;
  }
  const engine::Vec3 p = transform()->Position();
  stone->transform()->SetRotation(static_cast<float>(engine::Random::Range(-360, 360)));
  stone->transform()->SetPosition({p.x + engine::Random::Range(-0.5f, 0.5f), p.y, 0});
  return stone;
}
