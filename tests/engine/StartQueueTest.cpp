// Start of components that were not startable when they were created: objects inactive since
// load, disabled components, objects shown by another component's Start.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ContentLoader.h"

using namespace engine;

namespace {

std::vector<std::string> g_starts;

// Records its Start; shows `show` from it when set.
class StartProbe : public Component {
 public:
  Ref<GameObject> show;
  void Start() override {
    g_starts.push_back(Name());
    if (GameObject* g = show.Get()) g->SetActive(true);
  }
};

const bool kRegistered = ComponentType<StartProbe>("StartProbe").Field("show", &StartProbe::show).Register();

class StartQueueTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_starts.clear();
  }
  std::vector<GameObject*> Load(const char* json) {
    auto batch = ContentLoader::LoadJson(nlohmann::json::parse(json), "fixture", *scene_, nullptr);
    engine_->Wake(batch);
    return batch;
  }
};

TEST_F(StartQueueTest, ObjectsHiddenSinceLoadStartWhenShownInCreationOrder) {
  auto objects = Load(R"({"objects": [
    {"id": 1, "name": "A", "components": [{"type": "StartProbe"}]},
    {"id": 2, "name": "H1", "active": false, "components": [{"type": "StartProbe"}]},
    {"id": 3, "name": "H2", "active": false, "components": [{"type": "StartProbe"}]},
    {"id": 4, "name": "H3", "active": false, "components": [{"type": "StartProbe"}]}]})");
  Step(3);
  EXPECT_EQ(g_starts, (std::vector<std::string>{"A"}));

  // Shown in the reverse order between two frames: they start in the next one, oldest first.
  objects[3]->SetActive(true);
  objects[1]->SetActive(true);
  EXPECT_EQ(g_starts.size(), 1u);
  Step();
  EXPECT_EQ(g_starts, (std::vector<std::string>{"A", "H1", "H3"}));

  // Shown and hidden again before a frame: it keeps waiting, and starts once when shown for good.
  objects[2]->SetActive(true);
  objects[2]->SetActive(false);
  Step(2);
  EXPECT_EQ(g_starts.size(), 3u);
  objects[2]->SetActive(true);
  Step(2);
  EXPECT_EQ(g_starts, (std::vector<std::string>{"A", "H1", "H3", "H2"}));
}

TEST_F(StartQueueTest, DisabledComponentStartsOnceEnabled) {
  auto* probe = Make("D")->AddComponent<StartProbe>();
  probe->SetEnabled(false);
  Step(2);
  EXPECT_TRUE(g_starts.empty());
  probe->SetEnabled(true);
  Step();
  probe->SetEnabled(false);
  probe->SetEnabled(true);
  Step();
  EXPECT_EQ(g_starts, (std::vector<std::string>{"D"}));
}

TEST_F(StartQueueTest, ObjectShownByAStartStartsInTheSamePassOnlyWhenItComesLater) {
  // Before shows Early (created before it) and Late (created after it, before the frame): Late
  // starts in the same frame, Early in the next; an object created during the Starts waits too.
  auto objects = Load(R"({"objects": [
    {"id": 1, "name": "Early", "active": false, "components": [{"type": "StartProbe"}]},
    {"id": 2, "name": "Shower", "components": [{"type": "StartProbe", "show": 1}]},
    {"id": 3, "name": "Shower2", "components": [{"type": "StartProbe", "show": 4}]},
    {"id": 4, "name": "Late", "active": false, "components": [{"type": "StartProbe"}]}]})");
  Step();
  EXPECT_EQ(g_starts, (std::vector<std::string>{"Shower", "Shower2", "Late"}));
  Step();
  EXPECT_EQ(g_starts, (std::vector<std::string>{"Shower", "Shower2", "Late", "Early"}));
}

TEST_F(StartQueueTest, DestroyedWhileWaitingNeverStarts) {
  auto objects = Load(R"({"objects": [
    {"id": 1, "name": "H", "active": false, "components": [{"type": "StartProbe"}]}]})");
  Step();
  Destroy(objects[0]);
  Step();
  EXPECT_TRUE(g_starts.empty());
  EXPECT_TRUE(engine_->AllComponents().empty());
}

}  // namespace
