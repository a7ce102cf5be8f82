#pragma once
// Shared fixture for the character and mechanism tests: a headless engine over the real content
// folder (templates "Level/...", the character rig and animator), a throw-away profile folder, a
// main camera for taps, the event bus cleared, the normal mode and a session controller.
#include <atomic>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "BuildInfo.h"
#include "EngineTest.h"
#include "framework/EventSystemServiceStatic.h"
#include "persistence/SaveController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tweens.h"
#include "session/GameController.h"
#include "session/LevelController.h"

namespace level_test {

class LevelPlayFixture : public testing_support::EngineTest {
 protected:
  std::string ContentRoot() const override { return std::string(PINPATH_SOURCE_DIR) + "/content"; }

  void SetUp() override {
    static std::atomic<int> counter{0};
    data_ = std::filesystem::temp_directory_path() /
            ("pinpath-play-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(data_);
    engine::DataFolder::Set(data_.string());
    engine::Prefs::Open((data_ / "prefs.json").string());
    SaveController::UnloadProfile();
    EventSystemServiceStatic::Clear();
    LevelController::gameMode = GameMode::Normal;
    EngineTest::SetUp();
    engine::GameObject* cam = Make("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->orthographicSize = 5;
    game_ = Make("Game Controller")->AddComponent<GameController>();
  }
  void TearDown() override {
    EngineTest::TearDown();
    EventSystemServiceStatic::Clear();
    SaveController::UnloadProfile();
    engine::Prefs::Close();
    LevelController::gameMode = GameMode::Normal;
    std::error_code ec;
    std::filesystem::remove_all(data_, ec);
  }

  // A template instance placed at a world point.
  engine::GameObject* Spawn(const std::string& path, engine::Vec2 at, float rotation = 0) {
    engine::GameObject* g = engine::Resources::Instantiate(path);
    if (!g) {
      std::string why;
      for (const auto& line : engine::Log::Recent()) why += line.text + "\n";
      ADD_FAILURE() << "no template " << path << "\n" << why;
      return nullptr;
    }
    g->transform()->SetPosition({at.x, at.y, 0});
    g->transform()->SetRotation(rotation);
    return g;
  }
  // A static solid box (floor, wall) or, tagged, a blocking object.
  engine::GameObject* Box(const std::string& name, engine::Vec2 at, engine::Vec2 size,
                          const std::string& tag = "", bool trigger = false) {
    engine::GameObject* g = Make(name);
    if (!tag.empty()) g->SetTag(tag);
    g->transform()->SetPosition({at.x, at.y, 0});
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    return g;
  }
  void Tap(engine::Vec2 world) {
    engine::Input::InjectTap(engine::Input::WorldToScreen(world));
    Step(2);
  }
  // Seconds of play at 60 frames per second.
  void Play(float seconds) { Step(static_cast<int>(seconds * 60.f + 0.5f)); }

  std::filesystem::path data_;
  GameController* game_ = nullptr;
};

}  // namespace level_test
