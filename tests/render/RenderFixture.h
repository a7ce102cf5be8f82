#pragma once
// A headless engine with a 540×960 offscreen target and a main camera at the origin (size 5,
// solid dark blue background), shared by the render tests.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace engine::test {

inline constexpr Color kBackground{0, 0, 0.5f, 1};

inline bool Near(Color a, Color b, float tol = 0.03f) {
  return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsole(false);
    scene = engine.Scenes().CreateScene("Test");
    ASSERT_TRUE(render.Init({.headless = true}));
    GameObject* cam = GameObject::Create("Main Camera", nullptr, scene);
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    camera->backgroundColor = kBackground;
  }

  // Pixel under a world point after drawing a frame.
  Color WorldPixel(Vec2 world) { return render.ReadPixel(camera->WorldToScreenPoint(Vec3(world)).xy()); }
  void Frame() { engine.Step(1.f / 60.f); }

  static EngineOptions Options() {
    EngineOptions o;
    o.seed = 7;
    return o;
  }
  Engine engine{Options()};
  Scene* scene = nullptr;
  RenderSystem& render = engine.System<RenderSystem>();
  Camera* camera = nullptr;
};

}  // namespace engine::test
