/*
 * Exercises scene loading, unloading, instantiation and content errors through the engine fixture,
 * then checks the live objects. Probe is the component the content attaches: the registration at
 * the end binds its members to the field names used in JSON, so loaded values and resolved
 * references can be read back from it. A static counter shared by all tests records how many
 * Probes woke. Asynchronous operations advance only when a test calls Step(), so the checks before
 * and after a step show what each frame did.
 */
#include <string>
#include <vector>

#include "EngineTest.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ContentLoader.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"

using namespace engine;

namespace {

class Probe : public Component {
 public:
  int count = 0;
  float speed = 1;
  std::string label;
  Ref<GameObject> target;
  Ref<Probe> peer;
  std::vector<Vec2> points;
  Color tint = Color::White();
  // Counts over all instances and outlives a test, so SetUp must zero it; it is the one member not
  // registered as a content field.
  static int awakes;
  void Awake() override { ++awakes; }
};
int Probe::awakes = 0;

class SceneTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Probe::awakes = 0;
  }
  SceneManager& Scenes() { return engine_->Scenes(); }
};

TEST_F(SceneTest, LoadsObjectsHierarchyReferencesAndTemplateOverrides) {
  Scene* s = Scenes().LoadScene("Twin", LoadSceneMode::Additive);
  ASSERT_TRUE(s);
  GameObject* root = GameObject::FindWithTag("Respawn");
  ASSERT_TRUE(root);
  auto* probe = root->GetComponent<Probe>();
  EXPECT_EQ(probe->count, 3);
  ASSERT_TRUE(probe->target);
  EXPECT_EQ(probe->target->Name(), "Child");
  Transform* child = probe->target->transform();
  EXPECT_NEAR(child->LocalScale().x, 2, 1e-6);
  EXPECT_NEAR(child->LocalRotation(), 30, 1e-6);

  Transform* title = root->transform()->Find("Popup Instance/Panel/Title");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->gameObject()->GetComponent<Probe>()->label, "Overridden");
  // An 8-bit alpha of 128 is expected as the fraction 128 / 255, about 0.502.
  EXPECT_NEAR(title->gameObject()->GetComponent<Probe>()->tint.a, 128 / 255.f, 1e-6);
  // A reference inside the template resolves within the template.
  auto* popupProbe = root->transform()->Find("Popup Instance")->gameObject()->GetComponent<Probe>();
  EXPECT_EQ(popupProbe->peer.Get(), title->gameObject()->GetComponent<Probe>());
  // A scene reference into a template instance by id and path.
  EXPECT_EQ(GameObject::Find("Pointer")->GetComponent<Probe>()->target.Get(), title->gameObject());
  // The root, the popup instance, its Title and Pointer each carry a Probe, so 4 means each woke
  // once; a template that was woken itself would raise the count.
  EXPECT_EQ(Probe::awakes, 4);
}

TEST_F(SceneTest, UnloadingOneOfTwoInstancesWithTheSameNameKeepsTheOther) {
  Scene* first = Scenes().LoadScene("Twin", LoadSceneMode::Additive);
  Scene* second = Scenes().LoadScene("Twin", LoadSceneMode::Additive);
  ASSERT_TRUE(first && second);
  // The two instances share a name, so only the handle or the pointer tells them apart.
  ASSERT_NE(first->Handle(), second->Handle());
  // Held as Ref because a Ref tests false once its object is destroyed, which a raw pointer could
  // not show.
  Ref<GameObject> inSecond = second->RootObjects().front();
  Ref<GameObject> inFirst = first->RootObjects().front();
  std::vector<std::string> unloaded;
  Scenes().sceneUnloaded.Add([&](Scene* s) { unloaded.push_back(s->Name()); });
  auto op = Scenes().UnloadSceneAsync(first);
  // The request alone changes nothing; the unload is carried out during the next Step().
  EXPECT_FALSE(op->IsDone());
  Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_FALSE(inFirst);
  EXPECT_TRUE(inSecond);
  EXPECT_FALSE(Scenes().IsValid(first));
  EXPECT_EQ(Scenes().GetSceneByName("Twin"), second);
  EXPECT_EQ(unloaded, (std::vector<std::string>{"Twin"}));
}

TEST_F(SceneTest, RestartInOneFrameUnloadsTheOldInstanceAndLoadsTheSameName) {
  Scene* old = Scenes().LoadScene("Twin", LoadSceneMode::Additive);
  Ref<GameObject> oldRoot = old->RootObjects().front();
  // Both requests are queued before any frame runs, so for a while the old instance and the
  // pending load share the name.
  Scenes().UnloadSceneAsync(old);
  auto load = Scenes().LoadSceneAsync("Twin", LoadSceneMode::Additive);
  // The limit of 10 frames turns a load that never finishes into a failed assertion instead of an
  // endless loop.
  for (int i = 0; i < 10 && !load->IsDone(); ++i) Step();
  ASSERT_TRUE(load->IsDone());
  EXPECT_FALSE(oldRoot);
  int twins = 0;
  // The comparison adds 0 or 1. A total of 2 would mean the old instance stayed, 0 that the unload
  // also took the new one.
  for (Scene* s : Scenes().LoadedScenes()) twins += s->Name() == "Twin";
  EXPECT_EQ(twins, 1);
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndHoldsActivationUntilAllowed) {
  std::vector<std::string> loaded;
  Scenes().sceneLoaded.Add([&](Scene* s, LoadSceneMode) { loaded.push_back(s->Name()); });
  auto op = Scenes().LoadSceneAsync("Twin", LoadSceneMode::Additive);
  // Must be set before the first Step(), or the scene could activate before the hold applies.
  op->allowSceneActivation = false;
  // Starts below any valid progress so that the first comparison passes; after that, progress may
  // stall but not fall.
  float last = -1;
  for (int i = 0; i < 10; ++i) {
    Step();
    EXPECT_GE(op->Progress(), last);
    EXPECT_LE(op->Progress(), 0.9f);
    last = op->Progress();
  }
  // While held, progress rests at 0.9; the last tenth is reached only on activation, so until then
  // no event fires and no object can be found.
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(GameObject::FindWithTag("Respawn"), nullptr);
  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 1);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Twin"}));
  EXPECT_TRUE(GameObject::FindWithTag("Respawn"));
}

TEST_F(SceneTest, SingleLoadReplacesLoadedScenesAndBuildListGivesIndices) {
  Ref<GameObject> old = Make("Old");
  ASSERT_TRUE(Scenes().LoadScene(1));  // build index 1 of the fixture list
  EXPECT_FALSE(old);
  ASSERT_EQ(Scenes().LoadedScenes().size(), 1u);
  EXPECT_EQ(Scenes().ActiveScene()->Name(), "Twin");
  EXPECT_EQ(Scenes().BuildIndexOf("Twin"), 1);
  // A failed load by name gives null and a logged error, not an exception, so callers have to test
  // the result.
  EXPECT_EQ(Scenes().LoadScene("No Such Scene"), nullptr);
  EXPECT_TRUE(Log::Contains("No Such Scene", LogLevel::Error));
}

TEST_F(SceneTest, InstantiateAndCopyRemapReferencesInsideTheCopy) {
  GameObject* popup = Resources::Instantiate("Popup");
  ASSERT_TRUE(popup);
  Probe* p = popup->GetComponent<Probe>();
  // This overload copies a live object, whereas the call above instantiates by template name.
  GameObject* copy = Resources::Instantiate(popup);
  ASSERT_TRUE(copy);
  Probe* cp = copy->GetComponent<Probe>();
  EXPECT_EQ(cp->label, "popup");
  Transform* copyTitle = copy->transform()->Find("Panel/Title");
  ASSERT_TRUE(copyTitle);
  EXPECT_EQ(cp->peer.Get(), copyTitle->gameObject()->GetComponent<Probe>());
  // Guards against a plain member copy, which would leave the copy's peer pointing at the
  // original's Title.
  EXPECT_NE(cp->peer.Get(), p->peer.Get());
  EXPECT_EQ(Resources::Instantiate("Missing/Template"), nullptr);
  EXPECT_TRUE(Log::Contains("Missing/Template", LogLevel::Error));
}

// One faulty document and the substrings that must all occur in its error message; the rest of the
// wording is free to change.
struct BadCase {
  const char* json;
  std::vector<std::string> mustName;
};

TEST_F(SceneTest, BrokenContentIsALoadErrorNamingFileObjectAndField) {
  // Each document has a deliberate fault. Correcting the spelling of "cuont", for instance, would
  // make that content valid and the case would end in "no error".
  const BadCase cases[] = {
      {R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Nope"}]}]})",
       {"bad.json", "'A'", "Nope"}},
      {R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe", "cuont": 1}]}]})",
       {"'A'", "Probe.cuont", "unknown field"}},
      {R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe", "count": "three"}]}]})",
       {"'A'", "Probe.count", "number"}},
      {R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe", "target": 9}]}]})",
       {"'A'", "Probe.target", "id 9"}},
      {R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe", "points": [[1, 2], [3]]}]}]})",
       {"Probe.points"}},
      {R"({"objects": [{"id": 1, "name": "A", "layer": 40}]})", {"'A'", "layer"}},
      {R"({"objects": [{"id": 1, "name": "A", "colour": 1}]})", {"'A'", "colour"}},
      {R"({"objects": [{"id": 1, "name": "A"}, {"id": 1, "name": "B"}]})", {"'B'", "twice"}},
      {R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe", "tint": "@nosuchrole"}]}]})",
       {"Probe.tint", "nosuchrole"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    size_t before = scene_->AllObjects().size();
    try {
      // "bad.json" is only the name given for messages, as the content is already parsed; the
      // first case checks that it is reported.
      ContentLoader::LoadJson(nlohmann::json::parse(c.json), "bad.json", *scene_, nullptr);
      ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
      for (auto& part : c.mustName)
        EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
    EXPECT_EQ(scene_->AllObjects().size(), before);  // nothing of the broken file stays
  }
  // Covers all cases together: even where the fault follows a valid object or component, nothing
  // may have woken.
  EXPECT_EQ(Probe::awakes, 0);
}

}  // namespace

// Runs during static initialisation, before any test, so content can name the type "Probe". A
// member not listed here would be rejected as an unknown field.
static const bool kRegistered = ComponentType<Probe>("Probe")
                                    .Field("count", &Probe::count)
                                    .Field("speed", &Probe::speed)
                                    .Field("label", &Probe::label)
                                    .Field("target", &Probe::target)
                                    .Field("peer", &Probe::peer)
                                    .Field("points", &Probe::points)
                                    .Field("tint", &Probe::tint)
                                    .Register();
