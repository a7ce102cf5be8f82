#pragma once
// An engine with one scene and one object for tween tests, console log off.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"

namespace engine {

class TweenFixture : public ::testing::Test {
 protected:
  TweenFixture() {
    Log::SetConsole(false);
    Log::ClearRecent();
    scene = engine.Scenes().CreateScene("Test");
    box = GameObject::Create("Box", nullptr, scene);
  }
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  float X() const { return box->transform()->Position().x; }

  Engine engine;
  Scene* scene = nullptr;
  GameObject* box = nullptr;
};

}  // namespace engine
