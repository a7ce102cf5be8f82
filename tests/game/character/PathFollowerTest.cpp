// The path follower's end-of-path events as a level file wires them.
#include <gtest/gtest.h>

#include <string>

#include "LevelPlayFixture.h"
#include "character/PathFollower.h"
#include "platform/engine/ContentLoader.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Scene.h"

namespace {

class PathFollowerTest : public level_test::LevelPlayFixture {
 protected:
  // Returns the first object with that name, or null when none matches. Callers use the result
  // unchecked, so every name asked for must exist in the loaded scene.
  engine::GameObject* Find(const std::string& name) const {
    for (const auto& object : scene_->AllObjects())
      if (object->Name() == name) return object.get();
    return nullptr;
  }
};

TEST_F(PathFollowerTest, EachPathEndRunsTheNextEventOfTheLevelFile) {
  engine_->Wake(engine::ContentLoader::LoadSceneFile(
      std::string(PINPATH_SOURCE_DIR) + "/tests/fixtures/modes/PathEvents.json", *scene_));
  engine::GameObject* gate = Find("Gate");
  engine::GameObject* lamp = Find("Lamp");
  auto* rider = Find("Rider")->GetComponent<PathFollower>();
  auto* other = Find("Other Rider")->GetComponent<PathFollower>();
  Play(0.4f);  // 2.4 of the first path's 3 units
  EXPECT_TRUE(gate->ActiveSelf());
  // 2.4 units in 0.4 s is 6 units per second, so after 0.6 s the rider has covered 3.6 units. That
  // is past the first path's end at 3, and only the first event has run.
  Play(0.2f);
  EXPECT_FALSE(gate->ActiveSelf());
  EXPECT_EQ(rider->currentPathIndex, 1);
  EXPECT_FALSE(lamp->ActiveSelf());
  EXPECT_FALSE(other->isPausing);
  Play(0.6f);
  EXPECT_TRUE(lamp->ActiveSelf());
  EXPECT_TRUE(other->isPausing);
  EXPECT_EQ(rider->pathCreator(), nullptr);  // past the last path: it stops
  // Events leave the list once they have run, so two path ends use up both.
  EXPECT_TRUE(rider->onCompletePath.empty());
}

TEST_F(PathFollowerTest, AnUnknownEventMethodIsALoadErrorNamingIt) {
  // Target 1 is the rider itself, so the target resolves and only the method name is wrong.
  const auto doc = nlohmann::json::parse(R"({"objects": [{"id": 1, "name": "Rider", "components": [
      {"type": "PathFollower", "onCompletePath": [[{"target": 1, "method": "PathFollower.Fly"}]]}]}]})");
  try {
    engine::ContentLoader::LoadJson(doc, "level.json", *scene_, nullptr);
    // The checks sit in the catch block, so a load that accepted the unknown method would
    // otherwise pass unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("PathFollower.Fly"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("onCompletePath"), std::string::npos) << e.what();
  }
}

}  // namespace
