#pragma once
// Shared fixture for behaviour tests: a headless engine over the test content folder, a fresh
// scene, a quiet console and the log history cleared; the registered statics are reset after each test.
// Step() runs frames of a fixed delta.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>

#include "BuildInfo.h"
#include "platform/engine/Assert.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/StaticResets.h"
#include "platform/engine/Time.h"

namespace testing_support {

inline std::string FixtureContent() { return std::string(PINPATH_SOURCE_DIR) + "/tests/fixtures/content"; }

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsole(false);
    engine::Log::ClearRecent();
    engine::ThrowOnAssert();
    engine_ = std::make_unique<engine::Engine>(
        engine::EngineOptions{.headless = true, .contentRoot = ContentRoot(), .seed = 7});
    scene_ = engine_->Scenes().CreateScene("Test");
  }
  // Every registered static (the game's profile values, modes, singleton instances, event bus)
  // goes back to its start value, so nothing a test sets reaches the next one.
  void TearDown() override {
    engine_.reset();
    engine::StaticResets::ResetAll();
  }
  virtual std::string ContentRoot() const { return FixtureContent(); }

  void Step(int frames = 1, float dt = 1.f / 60.f) {
    for (int i = 0; i < frames; ++i) engine_->Step(dt);
  }
  // Objects go to the test's own scene, which a single-mode scene load unloads: after one, make
  // what must stay with DontDestroyOnLoad before the load, or parent it to a loaded object.
  engine::GameObject* Make(const std::string& name, engine::Transform* parent = nullptr) {
    if (!parent) {
      const auto loaded = engine_->Scenes().LoadedScenes();
      if (std::find(loaded.begin(), loaded.end(), scene_) == loaded.end()) {
        ADD_FAILURE() << "Make(\"" << name << "\"): the test scene was unloaded by a scene load";
        return nullptr;
      }
    }
    return engine::GameObject::Create(name, parent, parent ? nullptr : scene_);
  }

  std::unique_ptr<engine::Engine> engine_;
  engine::Scene* scene_ = nullptr;
};

}  // namespace testing_support
