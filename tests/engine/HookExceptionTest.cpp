/*
 * Runs the same two-frame scenario once for each hook name in the parameter list, with one
 * component that throws from that hook and one that does not. Both write their calls to a global
 * log, and a frame system adds a line when the frame reaches its end. The test then checks the
 * error log and counts the calls.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "platform/engine/Component.h"
#include "platform/engine/FrameSystem.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

// Records its hooks; throws from the one named in `throwIn`.
class Faulty : public Component {
 public:
  // Static, so it can be set before a component exists and already applies to its Awake. An empty
  // string matches no hook.
  static inline std::string throwIn;
  void Awake() override { Hook("Awake"); }
  void OnEnable() override { Hook("OnEnable"); }
  void Start() override { Hook("Start"); }
  void Update() override { Hook("Update"); }
  void LateUpdate() override { Hook("LateUpdate"); }

 private:
  void Hook(const char* hook) {
    // Recorded before the throw, so the failing call is counted too.
    g_calls.push_back(Name() + "." + hook);
    if (Name() == "Bad" && throwIn == hook) throw std::runtime_error(std::string("broken ") + hook);
  }
};

class EndOfFrame : public FrameSystem {
 public:
  void EndFrame() override { g_calls.push_back("sys.EndFrame"); }
};

int Count(const std::string& call) {
  int n = 0;
  for (auto& c : g_calls) n += c == call;
  return n;
}

class HookExceptionTest : public testing_support::EngineTest,
                          public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The log is global and would otherwise carry over the calls of the previous case.
    g_calls.clear();
    Faulty::throwIn = GetParam();
  }
  void TearDown() override {
    Faulty::throwIn.clear();
    EngineTest::TearDown();
  }
};

// A hook that throws is logged with its name and the message; the other components' hooks, the
// rest of that component's life and the rest of the frame go on.
TEST_P(HookExceptionTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
  const std::string hook = GetParam();
  engine_->System<EndOfFrame>();
  Make("Bad")->AddComponent<Faulty>();
  // Made after the faulty object, so its calls show that an exception does not cut off components
  // created later.
  Make("Good")->AddComponent<Faulty>();
  ASSERT_NO_THROW(Step(2));

  // For Start this looks for "Exception in Start: broken Start".
  EXPECT_TRUE(Log::Contains("Exception in " + hook + ": broken " + hook, LogLevel::Error))
      << "no error line for the throwing " << hook;
  for (const char* name : {"Bad", "Good"}) {
    SCOPED_TRACE(name);
    const std::string n = name;
    EXPECT_EQ(Count(n + ".Awake"), 1);
    // With Start throwing, this shows that a failed Start is not tried again on the second frame.
    EXPECT_EQ(Count(n + ".Start"), 1);
    EXPECT_EQ(Count(n + ".Update"), 2) << "Update must run on both frames";
    EXPECT_EQ(Count(n + ".LateUpdate"), 2) << "the frame must go on after the exception";
  }
  EXPECT_EQ(Count("sys.EndFrame"), 2);
}

INSTANTIATE_TEST_SUITE_P(Hooks, HookExceptionTest,
                         ::testing::Values("Awake", "Start", "Update", "LateUpdate"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
