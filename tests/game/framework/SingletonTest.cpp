/*
 * Exercises the two self-registering singleton bases through objects read from JSON, the way scene
 * content brings them in. In one base the first instance keeps the slot and a later one destroys
 * its own object. In the other the newcomer takes the slot and the former holder's object is
 * destroyed. Loading and waking are separate steps here, so some tests ask for the instance before
 * the loaded component has registered itself. Destruction is checked after a further frame.
 */
#include <nlohmann/json.hpp>

#include <string>

#include "EngineTest.h"
#include "framework/MonoSingleton.h"
#include "framework/Singleton.h"
#include "framework/StorageModule.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ContentLoader.h"

using engine::GameObject;
using engine::Log;
using engine::LogLevel;
using engine::Scene;

// Named, so the logged full type name is predictable.
namespace singleton_test {

class FirstWins : public Tessel::MonoSingleton<FirstWins> {
 public:
  // Counts the Init calls, so a test can tell that a rejected duplicate did not initialise and
  // that the kept instance did so once.
  static inline int inits = 0;
  void Init() override { ++inits; }
};

class NewestWins : public Singleton<NewestWins> {};

}  // namespace singleton_test

namespace {

using singleton_test::FirstWins;
using singleton_test::NewestWins;

// Runs during static initialisation, before any test, so that the loader can find both types by
// the names used in the JSON. The flag has a different field name in each type, and LoadObject has
// to match it.
const bool kRegistered = [] {
  engine::ComponentType<FirstWins>("FirstWins")
      .Field("_dontDestroyOnLoad", &FirstWins::_dontDestroyOnLoad)
      .Register();
  engine::ComponentType<NewestWins>("NewestWins")
      .Field("dontDestroyOnLoad", &NewestWins::dontDestroyOnLoad)
      .Register();
  return true;
}();

class SingletonTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The counter is a static of the class, so without this a count left by one test would be
    // carried into the next.
    FirstWins::inits = 0;
  }
  // Loads a one-object scene content into `scene` and wakes it, as a scene load does.
  GameObject* LoadObject(Scene* scene, const std::string& name, const std::string& type, bool persistent) {
    // For type "FirstWins" and persistent true, the component becomes {"type": "FirstWins",
    // "_dontDestroyOnLoad": true}. Any other type gets the key without the underscore.
    nlohmann::json doc = {
        {"objects",
         {{{"id", 1},
           {"name", name},
           {"components",
            {{{"type", type},
              {type == "FirstWins" ? "_dontDestroyOnLoad" : "dontDestroyOnLoad", persistent}}}}}}}};
    auto batch = engine::ContentLoader::LoadJson(doc, name + ".json", *scene, nullptr);
    engine_->Wake(batch);
    return batch.front();
  }
  // A single-mode change of scene: everything not persistent is unloaded.
  Scene* ChangeScene() {
    engine_->Scenes().LoadScene("Empty");
    // The active scene is read after this frame, once the change has been carried out.
    Step();
    return engine_->Scenes().ActiveScene();
  }
};

TEST_F(SingletonTest, MonoSingletonFirstInstanceSurvivesAndALaterOneDestroysItsOwnObject) {
  GameObject* first = LoadObject(scene_, "First", "FirstWins", true);
  ASSERT_EQ(FirstWins::Instance(), first->GetComponent<FirstWins>());
  EXPECT_EQ(FirstWins::inits, 1);

  Scene* next = ChangeScene();
  ASSERT_TRUE(FirstWins::HasInstance());  // moved to the persistent set
  // Held in a Ref because waking this duplicate marks its object for destruction, and the check
  // after the step must not go through a dangling pointer.
  engine::Ref<GameObject> second = LoadObject(next, "Second", "FirstWins", true);
  Step();
  EXPECT_FALSE(second.Get());
  EXPECT_EQ(FirstWins::Instance(), first->GetComponent<FirstWins>());
  EXPECT_EQ(FirstWins::inits, 1);
}

TEST_F(SingletonTest, SingletonNewcomerDestroysTheRegisteredObject) {
  engine::Ref<GameObject> first = LoadObject(scene_, "First", "NewestWins", true);
  ASSERT_EQ(NewestWins::Instance(), first->GetComponent<NewestWins>());

  Scene* next = ChangeScene();
  ASSERT_TRUE(first.Get());  // persistent
  // The newcomer is not persistent while the holder is, which shows that the order of arrival
  // decides and not the flag. The slot changes hands at once, while the old object is checked one
  // frame later.
  GameObject* second = LoadObject(next, "Second", "NewestWins", false);
  EXPECT_EQ(NewestWins::Instance(), second->GetComponent<NewestWins>());
  Step();
  EXPECT_FALSE(first.Get());
  EXPECT_EQ(NewestWins::Instance(), second->GetComponent<NewestWins>());

  // Without the persistent flag the instance goes with its scene and reads as none.
  ChangeScene();
  EXPECT_EQ(NewestWins::Instance(), nullptr);
}

TEST_F(SingletonTest, MonoSingletonInstanceLogsWhenNothingIsLoaded) {
  EXPECT_FALSE(FirstWins::HasInstance());
  EXPECT_EQ(FirstWins::Instance(), nullptr);
  EXPECT_TRUE(
      Log::Contains("[MonoSingleton] You are trying to get not created instance of ", LogLevel::Error));
  EXPECT_TRUE(Log::Contains("instance of singleton_test::FirstWins", LogLevel::Error));
}

TEST_F(SingletonTest, MonoSingletonLazyLookupTakesTheFirstLoadedObjectAndReportsExtras) {
  // Loaded but not yet woken: neither has registered itself when Instance() is asked.
  nlohmann::json doc = {{"objects",
                         {{{"id", 1}, {"name", "A"}, {"components", {{{"type", "FirstWins"}}}}},
                          {{"id", 2}, {"name", "B"}, {"components", {{{"type", "FirstWins"}}}}}}}};
  // Loading without Wake leaves both components unregistered, so Instance() has to search the
  // loaded objects. It takes A, the first in the document, and logs an error because B is there
  // too.
  auto batch = engine::ContentLoader::LoadJson(doc, "pair.json", *scene_, nullptr);
  FirstWins* a = batch[0]->GetComponent<FirstWins>();
  EXPECT_EQ(FirstWins::Instance(), a);
  EXPECT_TRUE(
      Log::Contains("[MonoSingleton] Something went really wrong - there should never be more than 1 "
                    "singleton_test::FirstWins!",
                    LogLevel::Error));
  // Waking: the found instance keeps its place and initialises; the other removes itself.
  engine::Ref<GameObject> b = batch[1];
  engine_->Wake(batch);
  Step();
  EXPECT_EQ(FirstWins::Instance(), a);
  EXPECT_EQ(FirstWins::inits, 1);
  EXPECT_FALSE(b.Get());
}

TEST_F(SingletonTest, CreateInstanceMakesANamedPersistentObjectOnce) {
  FirstWins* made = FirstWins::CreateInstance(true);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->gameObject()->Name(), "FirstWins");
  EXPECT_EQ(FirstWins::inits, 1);
  // A second call with a registered instance returns that instance without an error, unlike the
  // unregistered case in the last test.
  EXPECT_EQ(FirstWins::CreateInstance(), made);
  EXPECT_FALSE(Log::Contains("[MonoSingleton]", LogLevel::Error));
  ChangeScene();
  EXPECT_EQ(FirstWins::Instance(), made);

  // The framework's own storage singleton behaves the same.
  Tessel::StorageModule* storage = Tessel::StorageModule::CreateInstance();
  EXPECT_EQ(Tessel::StorageModule::Instance(), storage);
  EXPECT_EQ(storage->gameObject()->Name(), "StorageModule");
}

TEST_F(SingletonTest, CreateInstanceAdoptsAnUnregisteredLoadedObjectAndReportsIt) {
  nlohmann::json doc = {
      {"objects", {{{"id", 1}, {"name", "Placed"}, {"components", {{{"type", "FirstWins"}}}}}}}};
  auto batch = engine::ContentLoader::LoadJson(doc, "placed.json", *scene_, nullptr);
  FirstWins* placed = batch[0]->GetComponent<FirstWins>();
  // The placed object exists but was not woken, so it is found by the search rather than in the
  // slot. It is returned in place of a new object, and the error tells that the call was needless.
  EXPECT_EQ(FirstWins::CreateInstance(), placed);
  EXPECT_TRUE(
      Log::Contains("[MonoSingleton]: You trying to create instance of singleton_test::FirstWins, but it is "
                    "already existing!",
                    LogLevel::Error));
  EXPECT_EQ(engine_->Scenes().ActiveScene()->AllObjects().size(), 1u);  // nothing new was made
}

}  // namespace
