/*
 * Pins down the order in which component hooks and frame phases run, and when creation, activation
 * and destruction take effect. A recording component and a recording frame system append
 * "object.hook" lines to one global log; the tests change the scene, step frames and compare the
 * log or a filtered part of it. The log is emptied for each test, and often again midway so that
 * only the calls of interest remain. Other tests check handles, transforms and lookups directly.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ContentLoader.h"
#include "platform/engine/FrameSystem.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

// Records every hook with its object name.
class Recorder : public Component {
 public:
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  void Log(const char* hook) { g_calls.push_back(Name() + "." + hook); }
};

// Writes into the same log as the components, so the order between system phases and component
// hooks can be compared.
class PhaseSystem : public FrameSystem {
 public:
  void BeginFrame() override { g_calls.push_back("sys.BeginFrame"); }
  void FixedStep(float) override { g_calls.push_back("sys.FixedStep"); }
  void PointerPhase() override { g_calls.push_back("sys.Pointer"); }
  void Advance(float, float) override { g_calls.push_back("sys.Advance"); }
  void Render() override { g_calls.push_back("sys.Render"); }
  void EndFrame() override { g_calls.push_back("sys.EndFrame"); }
};

// Keeps the entries that start with the prefix, in call order. Prefixes should end in a separator:
// "C3" alone would also match "C30.Update", while "C3_" would not.
std::vector<std::string> Only(const std::string& prefix) {
  std::vector<std::string> out;
  for (auto& c : g_calls)
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

class LifecycleTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_calls.clear();
  }
};

TEST_F(LifecycleTest, AllAwakesOfABatchRunBeforeAnyStartAndHiddenObjectsWaitForTheirFirstShowing) {
  auto doc = nlohmann::json::parse(R"({"objects": [
    {"id": 1, "name": "A", "components": [{"type": "Recorder"}]},
    {"id": 2, "name": "B", "components": [{"type": "Recorder"}]},
    {"id": 3, "name": "Hidden", "active": false, "components": [{"type": "Recorder"}]}]})");
  auto batch = ContentLoader::LoadJson(doc, "fixture", *scene_, nullptr);
  engine_->Wake(batch);
  // All Awakes come first and then all OnEnables. The inactive object gets neither, although it
  // belongs to the same batch.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Awake", "B.Awake", "A.OnEnable", "B.OnEnable"}));
  Step();
  EXPECT_EQ(Only("A."),
            (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
  EXPECT_TRUE(Only("Hidden.").empty());

  g_calls.clear();
  // The first activation runs Awake and OnEnable inside this very call; Start has to wait for the
  // next frame.
  batch[2]->SetActive(true);
  EXPECT_EQ(Only("Hidden."), (std::vector<std::string>{"Hidden.Awake", "Hidden.OnEnable"}));
  Step();
  EXPECT_EQ(Only("Hidden."), (std::vector<std::string>{"Hidden.Awake", "Hidden.OnEnable", "Hidden.Start",
                                                       "Hidden.Update", "Hidden.LateUpdate"}));
  g_calls.clear();
  batch[2]->SetActive(false);
  batch[2]->SetActive(true);
  // Awake and Start belong to the first showing only; hiding and showing again gives just the
  // disable and enable pair.
  EXPECT_EQ(Only("Hidden."), (std::vector<std::string>{"Hidden.OnDisable", "Hidden.OnEnable"}));
}

// Few and many components and children (the lists are copied in place up to a size, on the
// heap past it): every one hears a change of the parent's activity, once.
TEST_F(LifecycleTest, ActivityReachesEveryComponentAndChildOfShortAndLongLists) {
  for (int count : {3, 16, 17, 40}) {
    GameObject* parent = Make("P" + std::to_string(count));
    for (int i = 0; i < count; ++i) {
      // The parent collects `count` recorders of its own and `count` children with one recorder
      // each, which is why twice the count is expected on disabling: 6 for a count of 3.
      parent->AddComponent<Recorder>();
      Make("C" + std::to_string(count) + "_" + std::to_string(i), parent->transform())
          ->AddComponent<Recorder>();
    }
    Step(1);
    g_calls.clear();
    parent->SetActive(false);
    const size_t disables = std::count_if(g_calls.begin(), g_calls.end(),
                                          [](const std::string& c) { return c.ends_with(".OnDisable"); });
    EXPECT_EQ(disables, static_cast<size_t>(2 * count)) << count;
    g_calls.clear();
    parent->SetActive(true);
    // Exactly one call per child. The children woke earlier, so reactivating the parent brings
    // OnEnable alone.
    EXPECT_EQ(Only("C" + std::to_string(count) + "_").size(), static_cast<size_t>(count)) << count;
    EXPECT_EQ(Only("P" + std::to_string(count) + ".").size(), static_cast<size_t>(count)) << count;
  }
}

TEST_F(LifecycleTest, FrameRunsThePhasesInTheDocumentedOrder) {
  engine_->System<PhaseSystem>();
  Make("C")->AddComponent<Recorder>();
  Step();  // first frame: Start
  g_calls.clear();
  Step(1, 0.02f);  // exactly one fixed step
  // Components get FixedUpdate before the systems take their fixed step, pointer handling comes
  // before Update, and Advance falls between Update and LateUpdate, so LateUpdate sees what the
  // systems moved in this frame.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"sys.BeginFrame", "C.FixedUpdate", "sys.FixedStep",
                                               "sys.Pointer", "C.Update", "sys.Advance", "C.LateUpdate",
                                               "sys.Render", "sys.EndFrame"}));
}

TEST_F(LifecycleTest, FixedStepsFollowTheScaledClock) {
  Make("C")->AddComponent<Recorder>();
  Step();
  g_calls.clear();
  Step(1, 0.1f);
  // 0.1 s of game time holds five fixed steps of 0.02 s.
  EXPECT_EQ(Only("C.FixedUpdate").size(), 5u);
  g_calls.clear();
  Time::SetTimeScale(0);
  Step(10, 0.1f);
  EXPECT_TRUE(Only("C.FixedUpdate").empty());
  EXPECT_EQ(Only("C.Update").size(), 10u);  // frames go on, only scaled work stops
  Time::SetTimeScale(2);
  g_calls.clear();
  Step(1, 0.1f);
  // At double speed the same 0.1 s frame covers 0.2 s of game time, hence ten steps.
  EXPECT_EQ(Only("C.FixedUpdate").size(), 10u);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadAsNull) {
  GameObject* g = Make("D");
  Ref<Recorder> r = g->AddComponent<Recorder>();
  Ref<GameObject> ref = g;
  Step();
  Destroy(g);
  EXPECT_TRUE(ref);  // still there until the frame ends
  Step();
  EXPECT_FALSE(ref);
  // Handles to the components of a destroyed object turn null together with the handle to the
  // object.
  EXPECT_FALSE(r);
  EXPECT_EQ(Only("D.OnDestroy").size(), 1u);
  // A new object may reuse the slot; the old handle stays null.
  GameObject* again = Make("E");
  EXPECT_FALSE(ref);
  // Handles compare by more than the slot, so a stale one does not match an object that took its
  // place.
  EXPECT_NE(Ref<GameObject>(again), ref);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsInGameTime) {
  Ref<GameObject> g = Make("D");
  Step();
  Destroy(g.Get(), 0.5f);
  // 0.4 s, still short of the 0.5 s delay; the six frames further down bring it to 0.52 s.
  Step(20, 0.02f);
  EXPECT_TRUE(g);
  Step(6, 0.02f);
  EXPECT_FALSE(g);
}

// Destroys its victim and spawns a new object from Update.
class Killer : public Component {
 public:
  Ref<GameObject> victim;
  int spawned = 0;
  void Update() override {
    // Once the victim is gone the handle gives null, so later updates do not destroy it again.
    if (GameObject* v = victim.Get()) Destroy(v);
    // The counter goes up on every Update, but only the first one creates an object.
    if (spawned++ == 0)
      GameObject::Create("Spawned", nullptr, gameObject()->GetScene())->AddComponent<Recorder>();
  }
};

TEST_F(LifecycleTest, DestroyAndCreateDuringUpdateAreSafeAndNewComponentsStartNextFrame) {
  GameObject* victim = Make("V");
  victim->AddComponent<Recorder>();
  auto* k = Make("K")->AddComponent<Killer>();
  k->victim = victim;
  // In this frame the killer's first Update marks the victim and spawns the object. Clearing the
  // log afterwards drops the spawned object's Awake and OnEnable, and whatever the victim still
  // did.
  Step();
  g_calls.clear();
  Step();
  // The spawned object woke at once but starts only in the frame after its creation.
  EXPECT_EQ(Only("Spawned."),
            (std::vector<std::string>{"Spawned.Start", "Spawned.Update", "Spawned.LateUpdate"}));
  EXPECT_TRUE(Only("V.Update").empty());
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenAndReparentingWhileIteratingIsRefused) {
  GameObject* parent = Make("P");
  GameObject* child = Make("C", parent->transform());
  child->AddComponent<Recorder>();
  Ref<GameObject> childRef = child;
  {
    // While the guard lives, the parent's child list must not change, and moving the child out
    // would change it. The guard's scope ends before the destroy below.
    Transform::IterationGuard guard(*parent->transform());
    EXPECT_THROW(child->transform()->SetParent(nullptr), AssertionError);
  }
  Destroy(parent);
  Step();
  EXPECT_FALSE(childRef);
  // Destroying the parent alone is enough, and the child's hook runs once, not once for itself and
  // again for its parent.
  EXPECT_EQ(Only("C.OnDestroy").size(), 1u);
}

TEST_F(LifecycleTest, DetachKeepsTheWorldPose) {
  GameObject* parent = Make("P");
  parent->transform()->SetPosition({2, 1, 0});
  parent->transform()->SetLocalRotation(90);
  parent->transform()->SetLocalScale({2, 2, 1});
  GameObject* child = Make("C", parent->transform());
  child->transform()->SetLocalPosition({1, 0, 0});
  // The child's local (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by
  // (2, 1), which gives (2, 3).
  Vec3 world = child->transform()->Position();
  EXPECT_NEAR(world.x, 2, 1e-5);
  EXPECT_NEAR(world.y, 3, 1e-5);
  // The second argument asks for the world pose to be kept. The child had no rotation or scale of
  // its own, so after detaching it has to take over the parent's 90 degrees and factor 2 itself.
  child->transform()->SetParent(nullptr, true);
  EXPECT_NEAR(child->transform()->Position().x, 2, 1e-5);
  EXPECT_NEAR(child->transform()->Position().y, 3, 1e-5);
  EXPECT_NEAR(child->transform()->Rotation(), 90, 1e-4);
  EXPECT_NEAR(child->transform()->LossyScale().x, 2, 1e-5);
}

TEST_F(LifecycleTest, PersistentObjectsSurviveASingleLoadAndLookupsFindThem) {
  GameObject* keeper = Make("Keeper");
  keeper->SetTag("Player");
  // Exempts the object from the scene load below, which would otherwise take it away with its
  // scene.
  DontDestroyOnLoad(keeper);
  Ref<GameObject> ref = keeper;
  ASSERT_TRUE(engine_->Scenes().LoadScene("Empty"));
  EXPECT_TRUE(ref);
  // Lookups by tag and name still reach the object although the scene it was made in has been
  // replaced.
  EXPECT_EQ(GameObject::FindWithTag("Player"), keeper);
  EXPECT_EQ(GameObject::Find("Keeper"), keeper);
}

}  // namespace

// Runs during static initialization, before any test, so that the content loader can resolve
// "type": "Recorder" in the JSON above.
static const bool kRegistered = ComponentType<Recorder>("Recorder").Register();

#include "platform/engine/ObjectSearch.h"

namespace {

// A type used by this test alone, so its lookups cannot pick up other components.
class Marker : public engine::Component {};

TEST_F(LifecycleTest, FindByTypeIsInCreationOrderAndSkipsInactiveAndDestroyed) {
  using namespace engine;
  Marker* a = Make("A")->AddComponent<Marker>();
  Marker* b = Make("B")->AddComponent<Marker>();
  Marker* c = Make("C")->AddComponent<Marker>();
  b->gameObject()->SetActive(false);
  EXPECT_EQ(FindObjectsOfType<Marker>(), (std::vector<Marker*>{a, c}));
  // Passing true adds the inactive object at its place in creation order, not at the end.
  EXPECT_EQ(FindObjectsOfType<Marker>(true), (std::vector<Marker*>{a, b, c}));
  Destroy(a->gameObject());
  // With the first marked for destruction and the second inactive, the third is the first match
  // left, without a frame having passed.
  EXPECT_EQ(FindObjectOfType<Marker>(), c);  // marked for destruction: already gone for lookups
}

}  // namespace
