/*
 * Pins down the rules of the static event bus: which registrations are duplicates, in what order
 * listeners run, what happens when the list changes or a handler throws during a dispatch, and how
 * arguments reach typed methods. Handlers write to one shared log, g_calls, and most tests compare
 * that log with the expected sequence. Both the bus and the log are global, so the fixture empties
 * them before each test.
 */
#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "framework/EventSystemServiceStatic.h"
#include "platform/engine/Component.h"

using engine::Log;
using engine::LogLevel;

namespace {

// Compared as a whole, so an extra, missing or reordered call fails a test.
std::vector<std::string> g_calls;

// A plain struct without a base class: the bus needs only an object pointer and a member function.
// The parameters of a handler decide what a dispatch must supply.
struct Listener {
  std::string id;
  void OnEvent() { g_calls.push_back(id); }
  void OnLevel(int level) { g_calls.push_back(id + ":" + std::to_string(level)); }
  void OnPair(int a, const std::string& b) { g_calls.push_back(id + ":" + std::to_string(a) + b); }
  // Logs first, so the call is visible even though its record is gone when the method returns.
  void RemoveSelf() {
    g_calls.push_back(id);
    EventSystemServiceStatic::RemoveListener(this, "E", &Listener::RemoveSelf);
  }
  void Throw() {
    g_calls.push_back(id);
    throw std::runtime_error("handler failed");
  }
};

// A listener whose lifetime the engine controls, needed to show what happens to the record once
// its object is destroyed.
class BusComponent : public engine::Component {
 public:
  void OnEvent() { g_calls.push_back("component"); }
};

class EventBusTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    EventSystemServiceStatic::Clear();
    g_calls.clear();
  }
  void TearDown() override {
    // The records point at objects local to the test body, which are gone by now, so they are
    // dropped before the engine shuts down.
    EventSystemServiceStatic::Clear();
    EngineTest::TearDown();
  }
};

TEST_F(EventBusTest, AddingTheSameObjectAndMethodTwiceLogsTheDuplicateAndKeepsOneRecord) {
  Listener a{"a"};
  EventSystemServiceStatic::AddListener(&a, "E", &Listener::OnEvent);
  EventSystemServiceStatic::AddListener(&a, "E", &Listener::OnEvent);
  EXPECT_TRUE(Log::Contains("EventSystemService: Duplicate Add found event name E", LogLevel::Error));
  EXPECT_EQ(EventSystemServiceStatic::ListenerCount("E"), 1u);
  EventSystemServiceStatic::DispatchAll("E");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a"}));
}

// Object and method together identify a record, so a is listed twice. Once its OnEvent is removed,
// the "a" in the log can only come from RemoveSelf, which was added last and so runs first.
TEST_F(EventBusTest, RecordsDifferByObjectOrMethodAndRemovalTakesOnlyTheMatchingOne) {
  Listener a{"a"}, b{"b"};
  EventSystemServiceStatic::AddListener(&a, "E", &Listener::OnEvent);
  EventSystemServiceStatic::AddListener(&b, "E", &Listener::OnEvent);
  EventSystemServiceStatic::AddListener(&a, "E", &Listener::RemoveSelf);
  EXPECT_EQ(EventSystemServiceStatic::ListenerCount("E"), 3u);
  EventSystemServiceStatic::RemoveListener(&a, "E", &Listener::OnEvent);
  EventSystemServiceStatic::RemoveListener(&a, "Unknown", &Listener::OnEvent);  // no list: no-op
  EventSystemServiceStatic::RemoveListener(&b, "E", &Listener::Throw);          // not listed: no-op
  EventSystemServiceStatic::DispatchAll("E");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b"}));  // RemoveSelf of a, then b
}

TEST_F(EventBusTest, DispatchCallsLaterSubscribersFirstAndUnknownNamesAreNoOps) {
  Listener a{"a"}, b{"b"}, c{"c"};
  EventSystemServiceStatic::AddListener(&a, "E", &Listener::OnEvent);
  EventSystemServiceStatic::AddListener(&b, "E", &Listener::OnEvent);
  EventSystemServiceStatic::AddListener(&c, "E", &Listener::OnEvent);
  EventSystemServiceStatic::DispatchAll("E");
  EventSystemServiceStatic::DispatchAll("Nobody");
  // The reverse of the order of registration. The expected logs of the tests below rely on this.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c", "b", "a"}));
}

// The listener that leaves sits between two others, so a removal that shifted the list under the
// loop would skip or repeat a neighbour. The second dispatch shows that the removal lasts.
TEST_F(EventBusTest, AListenerRemovingItselfDuringDispatchDoesNotDisturbTheOthers) {
  Listener a{"a"}, self{"self"}, c{"c"};
  EventSystemServiceStatic::AddListener(&a, "E", &Listener::OnEvent);
  EventSystemServiceStatic::AddListener(&self, "E", &Listener::RemoveSelf);
  EventSystemServiceStatic::AddListener(&c, "E", &Listener::OnEvent);
  EventSystemServiceStatic::DispatchAll("E");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c", "self", "a"}));
  g_calls.clear();
  EventSystemServiceStatic::DispatchAll("E");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c", "a"}));
}

TEST_F(EventBusTest, AListenerRemovedByAnEarlierHandlerOfTheSameDispatchIsNotCalled) {
  Listener a{"a"}, b{"b"};
  EventSystemServiceStatic::AddListener(&a, "E", &Listener::OnEvent);
  // Added last, so it runs first and drops a before its turn. Calling from an untouched copy of
  // the list would still reach a.
  EventSystemServiceStatic::AddListener(&b, "E", "drop-a", [&](const EventArgs&) {
    g_calls.push_back("b");
    EventSystemServiceStatic::RemoveListener(&a, "E", &Listener::OnEvent);
  });
  EventSystemServiceStatic::DispatchAll("E");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b"}));
}

// c runs before the thrower and a would run after it, so the log ends at "thrower". The bus does
// not catch the error; whoever dispatches has to deal with it.
TEST_F(EventBusTest, AThrowingHandlerEndsTheDispatchAndTheErrorReachesTheDispatcher) {
  Listener a{"a"}, thrower{"thrower"}, c{"c"};
  EventSystemServiceStatic::AddListener(&a, "E", &Listener::OnEvent);
  EventSystemServiceStatic::AddListener(&thrower, "E", &Listener::Throw);
  EventSystemServiceStatic::AddListener(&c, "E", &Listener::OnEvent);
  EXPECT_THROW(EventSystemServiceStatic::DispatchAll("E"), std::runtime_error);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c", "thrower"}));
}

// Each std::any must hold the very type the method takes, which is why the text is wrapped in
// std::string and not passed as a literal. A wrong number of arguments raises EventArgumentError,
// while the right number with a wrong type raises std::bad_any_cast.
TEST_F(EventBusTest, ArgumentsAreUnpackedInOrderAndAMismatchFailsAtThatHandler) {
  Listener a{"a"}, b{"b"};
  EventSystemServiceStatic::AddListener(&a, "ON_NEW_LEVEL", &Listener::OnLevel);
  EventSystemServiceStatic::AddListener(&b, "PAIR", &Listener::OnPair);
  EventSystemServiceStatic::DispatchAll("ON_NEW_LEVEL", {std::any(7)});
  EventSystemServiceStatic::DispatchAll("PAIR", {std::any(1), std::any(std::string("x"))});
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:7", "b:1x"}));

  EXPECT_THROW(EventSystemServiceStatic::DispatchAll("ON_NEW_LEVEL"), EventArgumentError);
  EXPECT_THROW(EventSystemServiceStatic::DispatchAll("ON_NEW_LEVEL", {std::any(std::string("7"))}),
               std::bad_any_cast);
  Listener none{"none"};
  // Added last, so it is called first. OnEvent takes no parameters, and the one argument is
  // already too many.
  EventSystemServiceStatic::AddListener(&none, "ON_NEW_LEVEL", &Listener::OnEvent);
  EXPECT_THROW(EventSystemServiceStatic::DispatchAll("ON_NEW_LEVEL", {std::any(3)}), EventArgumentError);
}

// For a callable the key takes the place of the method. Three adds leave two records, since only
// the second repeats both object and key; removing a's key leaves the record of b, which uses the
// same key.
TEST_F(EventBusTest, KeyedCallablesAreDuplicatesByObjectAndKeyAndRemoveByKey) {
  Listener a{"a"}, b{"b"};
  auto fn = [](const EventArgs&) { g_calls.push_back("fn"); };
  EventSystemServiceStatic::AddListener(&a, "E", "k", fn);
  EventSystemServiceStatic::AddListener(&a, "E", "k", fn);
  EventSystemServiceStatic::AddListener(&b, "E", "k", fn);
  EXPECT_EQ(EventSystemServiceStatic::ListenerCount("E"), 2u);
  EventSystemServiceStatic::RemoveListener(&a, "E", std::string("k"));
  EXPECT_EQ(EventSystemServiceStatic::ListenerCount("E"), 1u);
}

TEST_F(EventBusTest, ListenersOutliveSceneLoadsButADestroyedComponentIsNeverCalled) {
  auto* stays = Make("Stays")->AddComponent<BusComponent>();
  auto* gone = Make("Gone")->AddComponent<BusComponent>();
  EventSystemServiceStatic::AddListener(stays, "E", &BusComponent::OnEvent);
  EventSystemServiceStatic::AddListener(gone, "E", &BusComponent::OnEvent);
  // Taken out of the test scene, so that creating the next scene does not end this component as
  // well.
  engine::DontDestroyOnLoad(stays->gameObject());
  engine::Destroy(gone->gameObject());
  // The destruction has to be carried out before the dispatch, hence the frame in between.
  Step();
  engine_->Scenes().CreateScene("Next");
  EventSystemServiceStatic::DispatchAll("E");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"component"}));
  // The record of the destroyed component is dropped, not just skipped.
  EXPECT_EQ(EventSystemServiceStatic::ListenerCount("E"), 1u);
}

}  // namespace
