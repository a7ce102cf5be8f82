// Which contact and frame hooks a component type overrides, as the physics and the frame phases
// read them before calling.
#include <gtest/gtest.h>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {
using namespace engine;

struct Plain : Component {
  void Update() override {}
};
struct EntersOnly : Component {
  void OnCollisionEnter2D(const Collision2D&) override {}
};
struct EntersAndLeaves : EntersOnly {
  void OnTriggerExit2D(Collider2D*) override {}
};
struct Unregistered : Component {};
struct Counting : Component {
  int updates = 0, lateUpdates = 0;
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
};
struct InheritsCounting : Counting {};

[[maybe_unused]] const bool kRegistered =
    ComponentType<Plain>("HooksTestPlain").Register() &&
    ComponentType<EntersOnly>("HooksTestEntersOnly").Register() &&
    ComponentType<EntersAndLeaves>("HooksTestEntersAndLeaves").Register();

static_assert(ContactHooksOf<Component>() == 0);
static_assert(ContactHooksOf<Plain>() == 0);
static_assert(ContactHooksOf<EntersOnly>() == kCollisionEnter);
static_assert(ContactHooksOf<EntersAndLeaves>() == (kCollisionEnter | kTriggerExit));
static_assert(FrameHooksOf<Component>() == 0);
static_assert(FrameHooksOf<Plain>() == kUpdateHook);
static_assert(FrameHooksOf<EntersOnly>() == 0);
static_assert(FrameHooksOf<InheritsCounting>() == (kUpdateHook | kLateUpdateHook));

TEST(ContactHooksTest, ComponentsReportTheirTypesHooks) {
  Engine engine;
  Scene* scene = engine.Scenes().CreateScene("Test");
  GameObject* g = GameObject::Create("g", nullptr, scene);
  EXPECT_EQ(g->AddComponent<Plain>()->ContactHooks(), 0);
  EXPECT_EQ(g->AddComponent<EntersOnly>()->ContactHooks(), kCollisionEnter);
  EXPECT_EQ(g->AddComponent<EntersAndLeaves>()->ContactHooks(), kCollisionEnter | kTriggerExit);
  EXPECT_EQ(g->AddComponent<EntersAndLeaves>()->FrameHooks(), 0);
  // AddComponent<T> knows T even when the registry does not.
  EXPECT_EQ(g->AddComponent<Unregistered>()->ContactHooks(), 0);
  // Made by the registry, as the content loader does: the registered type's hooks.
  Component* made = g->AddComponent(ComponentRegistry::Instance().Find("HooksTestPlain")->create());
  EXPECT_EQ(made->FrameHooks(), kUpdateHook);
  EXPECT_EQ(made->ContactHooks(), 0);
  // Handed over as a plain component of a type nobody registered: it may override anything.
  Component* unknown = g->AddComponent(std::make_unique<Unregistered>());
  EXPECT_EQ(unknown->ContactHooks(), kAllContactHooks);
  EXPECT_EQ(unknown->FrameHooks(), kAllFrameHooks);
}

// The frame phases skip types that do not override a hook, and still call one that inherits it.
TEST(ContactHooksTest, FramePhasesCallInheritedHooks) {
  Engine engine;
  Scene* scene = engine.Scenes().CreateScene("Test");
  GameObject* g = GameObject::Create("g", nullptr, scene);
  auto* own = g->AddComponent<Counting>();
  auto* inherited = g->AddComponent<InheritsCounting>();
  auto* handedOver = static_cast<Counting*>(g->AddComponent(std::make_unique<InheritsCounting>()));
  for (int i = 0; i < 3; ++i) engine.Step(1.f / 60);
  for (Counting* c : std::initializer_list<Counting*>{own, inherited, handedOver}) {
    EXPECT_EQ(c->updates, 3);
    EXPECT_EQ(c->lateUpdates, 3);
  }
}

}  // namespace
