// Which contact hooks a component type overrides, as the physics reads it before calling.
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

[[maybe_unused]] const bool kRegistered =
    ComponentType<Plain>("HooksTestPlain").Register() &&
    ComponentType<EntersOnly>("HooksTestEntersOnly").Register() &&
    ComponentType<EntersAndLeaves>("HooksTestEntersAndLeaves").Register();

static_assert(ContactHooksOf<Component>() == 0);
static_assert(ContactHooksOf<Plain>() == 0);
static_assert(ContactHooksOf<EntersOnly>() == kCollisionEnter);
static_assert(ContactHooksOf<EntersAndLeaves>() == (kCollisionEnter | kTriggerExit));

TEST(ContactHooksTest, ComponentsReportTheirTypesHooks) {
  Engine engine;
  Scene* scene = engine.Scenes().CreateScene("Test");
  GameObject* g = GameObject::Create("g", nullptr, scene);
  EXPECT_EQ(g->AddComponent<Plain>()->ContactHooks(), 0);
  EXPECT_EQ(g->AddComponent<EntersOnly>()->ContactHooks(), kCollisionEnter);
  EXPECT_EQ(g->AddComponent<EntersAndLeaves>()->ContactHooks(), kCollisionEnter | kTriggerExit);
  // A type the registry does not know may override anything.
  EXPECT_EQ(g->AddComponent<Unregistered>()->ContactHooks(), kAllContactHooks);
}

}  // namespace
