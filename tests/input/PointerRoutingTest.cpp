#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "platform/engine/Component.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {

class PointerLog : public Component {
 public:
  std::vector<std::string> log;
  void OnPointerDown() override { log.push_back("down"); }
  void OnPointerDrag() override { log.push_back("drag"); }
  void OnPointerUp() override { log.push_back("up"); }
};

class PointerRoutingTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* cam = Make("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    EventSystem::Current();
  }
  PointerLog* Target(const std::string& name, Vec2 at, bool trigger) {
    GameObject* g = Make(name);
    g->transform()->SetPosition({at.x, at.y, 0});
    auto* box = g->AddComponent<BoxCollider2D>();
    box->size = {1, 1};
    box->isTrigger = trigger;
    return g->AddComponent<PointerLog>();
  }
  static Vec2 ScreenOf(Vec2 world) { return Input::WorldToScreen(world); }
};

TEST_F(PointerRoutingTest, PressOnATriggerDragsEveryFrameAndReleaseGoesToThePressedObject) {
  PointerLog* lock = Target("Lock", {1, 1}, true);
  PointerLog* other = Target("Other", {-1, -2}, false);
  Input::Inject({PointerPhase::Down, ScreenOf({1, 1})});
  Step();
  Step();  // held without moving: drag still comes every frame
  Input::Inject({PointerPhase::Move, ScreenOf({-1, -2})});
  Step();
  Input::Inject({PointerPhase::Up, ScreenOf({-1, -2})});  // let go over the other collider
  Step();
  EXPECT_EQ(lock->log, (std::vector<std::string>{"down", "drag", "drag", "up"}));
  EXPECT_TRUE(other->log.empty());
}

TEST_F(PointerRoutingTest, ATapInOneFrameIsSeenAsPressThenRelease) {
  PointerLog* t = Target("T", {0, 0}, false);
  Input::InjectTap(ScreenOf({0, 0}));
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown());
  EXPECT_FALSE(Input::GetMouseButtonUp());
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp());
  EXPECT_FALSE(Input::GetMouseButton());
  EXPECT_EQ(t->log, (std::vector<std::string>{"down", "up"}));
  Step();
  EXPECT_FALSE(Input::GetMouseButtonUp());
}

TEST_F(PointerRoutingTest, UiOverAColliderIsReportedWhileTheColliderStillGetsThePress) {
  PointerLog* bar = Target("Bar", {0, 0}, false);
  GameObject* canvas = Make("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* panel = Make("Panel", canvas->transform());
  panel->AddComponent<RectTransform>()->sizeDelta = {400, 400};
  panel->AddComponent<Image>();
  Input::Inject({PointerPhase::Down, ScreenOf({0, 0})});
  Step();
  EXPECT_TRUE(EventSystem::Current().IsPointerOverGameObject());
  EXPECT_EQ(bar->log, (std::vector<std::string>{"down"}));
  Input::Inject({PointerPhase::Move, ScreenOf({2, 3})});
  Step();
  EXPECT_FALSE(EventSystem::Current().IsPointerOverGameObject());
}

TEST_F(PointerRoutingTest, InactiveObjectsGetNoPointerEvents) {
  PointerLog* t = Target("T", {0, 0}, false);
  t->gameObject()->SetActive(false);
  Input::InjectTap(ScreenOf({0, 0}));
  Step(2);
  EXPECT_TRUE(t->log.empty());
  EXPECT_NEAR(Input::PointerWorldPosition().x, 0, 1e-3);
}

}  // namespace

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"

namespace {

// Shows a UI button when its collider is pressed, like a pin revealing the HUD restart button.
class Reveals : public Component {
 public:
  Ref<GameObject> button;
  void OnPointerDown() override {
    if (GameObject* b = button.Get()) b->SetActive(true);
  }
};

TEST_F(PointerRoutingTest, AButtonRevealedByAPressUnderThePointerDoesNotTakeThatPress) {
  PointerLog* pin = Target("Pin", {0, 0}, false);
  GameObject* canvas = Make("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* b = Make("Restart", canvas->transform());
  b->AddComponent<RectTransform>()->sizeDelta = {300, 300};
  b->AddComponent<Image>();
  auto* button = b->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  b->SetActive(false);
  pin->gameObject()->AddComponent<Reveals>()->button = b;
  Input::InjectTap(ScreenOf({0, 0}));
  Step(3);
  EXPECT_EQ(pin->log, (std::vector<std::string>{"down", "up"}));
  EXPECT_TRUE(b->ActiveSelf());
  EXPECT_EQ(clicks, 0);
  Input::InjectTap(ScreenOf({0, 0}));  // a new press on the shown button clicks it
  Step(3);
  EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

// Throws from every pointer hook; counts the frames it is updated.
class ThrowingPointer : public Component {
 public:
  int downs = 0, ups = 0, updates = 0;
  void OnPointerDown() override {
    ++downs;
    throw std::runtime_error("broken press");
  }
  void OnPointerUp() override {
    ++ups;
    throw std::runtime_error("broken release");
  }
  void Update() override { ++updates; }
};

TEST_F(PointerRoutingTest, AThrowingPointerHookIsLoggedAndTheOtherHooksAndTheFrameGoOn) {
  GameObject* g = Make("Pin");
  g->AddComponent<BoxCollider2D>()->size = {1, 1};
  auto* thrower = g->AddComponent<ThrowingPointer>();
  auto* log = g->AddComponent<PointerLog>();  // after the thrower on the same object
  Step();
  Input::InjectTap(ScreenOf({0, 0}));
  ASSERT_NO_THROW(Step(3));
  EXPECT_TRUE(Log::Contains("Exception in pointer callback: broken press", LogLevel::Error));
  EXPECT_TRUE(Log::Contains("Exception in pointer callback: broken release", LogLevel::Error));
  EXPECT_EQ(thrower->downs, 1);
  EXPECT_EQ(thrower->ups, 1) << "the release must still reach the component whose press threw";
  EXPECT_EQ(log->log, (std::vector<std::string>{"down", "up"}))
      << "a later component must still hear the pointer";
  EXPECT_EQ(thrower->updates, 4) << "the frames must go on";
}

}  // namespace
