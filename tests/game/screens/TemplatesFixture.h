#pragma once
// Fixture for tests of the screen templates: the session screen over the real templates,
// palette, rigs and physics layers, with a canvas; templates load without warnings and their
// buttons are tapped through the UI event system.
#include <filesystem>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "BuildInfo.h"
#include "ScreensFixture.h"
#include "platform/engine/ContentLoader.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace screens_test {
namespace templates_detail {

using Refs = std::vector<std::pair<const char*, bool>>;

inline void ExpectAllSet(const Refs& refs) {
  for (const auto& [name, set] : refs) EXPECT_TRUE(set) << name << " is not set";
}

}  // namespace templates_detail
using templates_detail::ExpectAllSet;
using templates_detail::Refs;

// The session screen over the real templates, palette, rigs and physics layers, with a canvas.
class PopupTemplatesTest : public ScreensTest {
 protected:
  PopupTemplatesTest() {
    const std::filesystem::path real = std::filesystem::path(PINPATH_SOURCE_DIR) / "content";
    for (const char* entry : {"prefabs", "resources", "rigs", "theme.json", "physics.json"})
      std::filesystem::create_symlink(real / entry, std::filesystem::path(content_.Root()) / entry);
  }
  void SetUp() override {
    ScreensTest::SetUp();
    engine::ContentLoader::ClearCache();
    engine::EventSystem::Current();
    engine::GameObject* c = Make("Canvas");
    c->AddComponent<engine::RectTransform>();
    canvas = c->AddComponent<engine::Canvas>();
  }

  // The template's root component, loaded without a warning or an error.
  template <class T>
  T* Load(const std::string& path) {
    engine::Log::ClearRecent();
    engine::GameObject* root = engine::Resources::Instantiate(path, canvas->transform());
    EXPECT_NE(root, nullptr) << path;
    if (!root) return nullptr;
    root->SetActive(false);
    Step(1);
    for (const engine::LogLine& line : engine::Log::Recent())
      EXPECT_EQ(line.level, engine::LogLevel::Info) << path << ": " << line.text;
    T* component = root->GetComponent<T>();
    EXPECT_NE(component, nullptr) << path;
    return component;
  }

  // Taps the centre of a UI object as a player would and lets the press and release arrive.
  void Tap(engine::GameObject* target) {
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->ActiveInHierarchy()) << target->Name() << " is hidden";
    auto* rt = target->GetComponent<engine::RectTransform>();
    ASSERT_NE(rt, nullptr);
    engine::Vec2 corners[4];
    rt->GetCanvasCorners(corners);
    engine::Input::InjectTap(rt->GetCanvas()->CanvasToScreen((corners[0] + corners[2]) * 0.5f));
    Step(3);
  }
  template <class T>
  void Tap(const engine::Ref<T>& target) {
    T* t = target.Get();
    ASSERT_NE(t, nullptr);
    if constexpr (std::is_same_v<T, engine::GameObject>)
      Tap(t);
    else
      Tap(t->gameObject());
  }

  engine::Canvas* canvas = nullptr;
};

}  // namespace screens_test
