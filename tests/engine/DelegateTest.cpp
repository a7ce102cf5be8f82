/*
 * Covers how a delegate picks handlers to remove, what a throwing handler does to the rest, and
 * what happens to handlers whose component is gone. The first two need only plain objects; the
 * last uses the engine fixture, because a component has to be really destroyed for it.
 */
#include <stdexcept>
#include <vector>

#include "EngineTest.h"
#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"

using namespace engine;

namespace {

struct Listener {
  std::vector<int>* log;
  int id;
  void On(int v) { log->push_back(id * 100 + v); }
  void Other(int v) { log->push_back(-v); }
};

TEST(DelegateTest, RemovesByOwnerAndMethodAndKeepsOtherHandlersOfTheSameOwner) {
  std::vector<int> log;
  Listener a{&log, 1}, b{&log, 2};
  Delegate<int> d;
  d.Add(&a, &Listener::On);
  d.Add(&a, &Listener::Other);
  d.Add(&b, &Listener::On);
  d.Remove(&a, &Listener::On);
  d.Invoke(5);
  // 205 is listener 2 receiving 5 and -5 is the first listener's other method; 105 would mean the
  // removed handler still ran.
  EXPECT_EQ(log, (std::vector<int>{-5, 205}));
}

TEST(DelegateTest, AThrowingHandlerStopsTheLaterOnes) {
  std::vector<int> log;
  Delegate<> d;
  d.Add([&] { log.push_back(1); });
  d.Add([&] { throw std::runtime_error("bad handler"); });
  d.Add([&] { log.push_back(3); });
  EXPECT_THROW(d.Invoke(), std::runtime_error);
  EXPECT_EQ(log, (std::vector<int>{1}));
}

class Target : public Component {
 public:
  int calls = 0;
  void Hit() { ++calls; }
};

class DelegateEngineTest : public testing_support::EngineTest {};

TEST_F(DelegateEngineTest, HandlersOfDestroyedComponentsAreSkippedAndDropped) {
  Delegate<> d;
  Target* t = Make("T")->AddComponent<Target>();
  d.Add(t, &Target::Hit);
  d.Invoke();
  EXPECT_EQ(t->calls, 1);
  Destroy(t->gameObject());
  // Destruction is deferred, so a frame has to pass before the component is really gone.
  Step();
  d.Invoke();  // must not touch the freed component
  // The dead entry is removed from the list, not merely passed over.
  EXPECT_EQ(d.Count(), 0u);
}

}  // namespace
