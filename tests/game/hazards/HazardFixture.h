#pragma once
// A bare level for device tests: a session controller (so kills lose the level and a finished
// level can be simulated), a character held still in the air, and builders for bars, stones,
// bombs and creatures. Each test builds only what it needs; the profile lives in a temp folder.
#include <filesystem>
#include <optional>
#include <string>

#include "EngineTest.h"
#include "TempFolder.h"
#include "character/Player.h"
#include "framework/EventSystemServiceStatic.h"
#include "hazards/BigStone.h"
#include "hazards/Bomb.h"
#include "hazards/Bug.h"
#include "persistence/SaveController.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "session/GameController.h"

namespace hazards_test {

class HazardTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    temp_.emplace("pinpath-hazards");
    dataDir_ = temp_->Path();
    EventSystemServiceStatic::Clear();
    engine::DataFolder::Set(dataDir_.string());
    engine::Prefs::Open(engine::DataFolder::File("prefs.json"));
    SaveController::UnloadProfile();
    EngineTest::SetUp();
    engine::Random::Seed(11);
    game = Make("Game")->AddComponent<GameController>();
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    EngineTest::TearDown();
    EventSystemServiceStatic::Clear();
    SaveController::UnloadProfile();
    engine::Prefs::Close();
    temp_.reset();
  }

  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.f + 0.5f)); }

  // A body that neither falls nor turns, with a box of `size`.
  engine::GameObject* MakeBody(const std::string& name, const std::string& tag, engine::Vec2 at,
                               engine::Vec2 size = {0.5f, 0.5f}) {
    engine::GameObject* go = Make(name);
    go->SetTag(tag);
    go->transform()->SetPosition({at, 0});
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    rb->gravityScale = 0;
    rb->freezeRotation = true;
    go->AddComponent<engine::BoxCollider2D>()->size = size;
    return go;
  }
  Player* MakePlayer(engine::Vec2 at) {
    return MakeBody("Player", "player", at, {0.6f, 1.2f})->AddComponent<Player>();
  }
  // A solid bar without a body: moved by its transform, as pins are.
  engine::GameObject* MakeBar(engine::Vec2 at, engine::Vec2 size = {0.3f, 2.f}) {
    engine::GameObject* go = Make("Bar");
    go->SetTag("bar");
    go->transform()->SetPosition({at, 0});
    go->AddComponent<engine::BoxCollider2D>()->size = size;
    return go;
  }
  // Bomb with an inactive explosion effect child; the fields are set before it wakes.
  Bomb* MakeBomb(engine::Vec2 at, bool hasRosin = false, bool isRangeBomb = false, float range = 2,
                 engine::Transform* parent = nullptr) {
    engine::GameObject* go = Make("Bomb", parent);
    go->SetActive(false);
    go->SetTag("bomb");
    go->transform()->SetPosition({at, 0});
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    rb->gravityScale = 0;
    go->AddComponent<engine::CircleCollider2D>()->radius = 0.3f;
    auto* bomb = go->AddComponent<Bomb>();
    bomb->hasRosin = hasRosin;
    bomb->isRangeBomb = isRangeBomb;
    bomb->range = range;
    engine::GameObject* fx = Make("Burst", go->transform());
    fx->SetActive(false);
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    bomb->bombPS = ps;
    go->SetActive(true);
    return bomb;
  }
  BigStone* MakeStone(engine::Vec2 at) {
    return MakeBody("Stone", "big stone", at)->AddComponent<BigStone>();
  }
  Bug* MakeBug(engine::Vec2 at) { return MakeBody("Bug", "bug", at, {0.4f, 0.3f})->AddComponent<Bug>(); }

  std::optional<testing_support::TempFolder> temp_;
  std::filesystem::path dataDir_;
  GameController* game = nullptr;
};

}  // namespace hazards_test
