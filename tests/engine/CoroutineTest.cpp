/*
 * Checks when coroutines resume and when they end, by stepping the engine a known number of frames
 * of known length. The fixture makes a fresh host component, and the tests start small routines on
 * it that report through a counter or log passed by reference, which therefore has to outlive the
 * routine's last resume. Routines are ended in several ways: by running out, throwing, being
 * stopped by handle, or losing their object to deactivation or destruction.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/DenseBlocks.h"

using namespace engine;

namespace {

class Host : public Component {};

class CoroutineTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host = Make("Host")->AddComponent<Host>();
  }
  Host* host = nullptr;
};

// Never returns, so it runs until something outside ends it. A new wait begins only after the
// previous one has resumed, so any overshoot past the wait is not made up: 0.05 s waits in 0.02 s
// frames resume every 0.06 s.
Coroutine Count(int& steps, float seconds, bool realtime) {
  for (;;) {
    if (realtime)
      co_await WaitForSecondsRealtime(seconds);
    else
      co_await WaitForSeconds(seconds);
    ++steps;
  }
}

TEST_F(CoroutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealtimeOnes) {
  int scaled = 0, real = 0;
  host->StartCoroutine(Count(scaled, 0.1f, false));
  host->StartCoroutine(Count(real, 0.1f, true));
  Time::SetTimeScale(0);
  Step(30, 0.02f);  // 0.6 s of real time
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 6);
  Time::SetTimeScale(1);
  Step(5, 0.02f);
  // Five frames of 0.02 s complete one 0.1 s wait, so the 0.6 s spent at time scale zero counted
  // for nothing.
  EXPECT_EQ(scaled, 1);
}

Coroutine Sequence(std::vector<std::string>& log) {
  log.push_back("begin");
  co_await NextFrame();
  log.push_back("next");
  co_await WaitUntil([&] { return log.size() > 5; });
  log.push_back("until");
}

TEST_F(CoroutineTest, RunsToTheFirstWaitAtOnceThenOnePieceAFrame) {
  std::vector<std::string> log;
  host->StartCoroutine(Sequence(log));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  Step();
  EXPECT_EQ(log.back(), "next");
  // The log holds "begin" and "next"; four more make six entries, which satisfies the size() > 5
  // condition.
  log.insert(log.end(), 4, "x");
  Step();
  EXPECT_EQ(log.back(), "until");
}

TEST_F(CoroutineTest, RoutinesEndWhenTheirObjectIsDeactivatedAndCannotStartOnAnInactiveOne) {
  int steps = 0;
  host->StartCoroutine(Count(steps, 0.05f, false));
  Step(6, 0.02f);  // resumes at 0.06 and 0.12: a wait starts when the previous one ended
  EXPECT_EQ(steps, 2);
  host->gameObject()->SetActive(false);
  host->gameObject()->SetActive(true);
  // 0.2 s would be enough for three more resumes, so the unchanged count shows that reactivating
  // the object does not revive its routine.
  Step(10, 0.02f);
  EXPECT_EQ(steps, 2);
  host->gameObject()->SetActive(false);
  // The refusal shows in two ways: the returned handle tests false and an error is logged.
  EXPECT_FALSE(host->StartCoroutine(Count(steps, 0.05f, false)));
  EXPECT_TRUE(Log::Contains("inactive", LogLevel::Error));
}

TEST_F(CoroutineTest, InvokeOnAnInactiveObjectIsDroppedAndRunsOtherwise) {
  int calls = 0;
  host->Invoke([&] { ++calls; }, 0.1f);
  Step(6, 0.02f);
  EXPECT_EQ(calls, 1);
  host->gameObject()->SetActive(false);
  host->Invoke([&] { ++calls; }, 0.1f);
  host->gameObject()->SetActive(true);
  // Twice the delay, so a call that had only been postponed would show up.
  Step(10, 0.02f);
  EXPECT_EQ(calls, 1);
  // Deactivating while a delayed call waits drops it too.
  host->Invoke([&] { ++calls; }, 0.1f);
  host->gameObject()->SetActive(false);
  host->gameObject()->SetActive(true);
  Step(10, 0.02f);
  EXPECT_EQ(calls, 1);
}

Coroutine Throws(int& reached) {
  co_await NextFrame();
  ++reached;
  throw std::runtime_error("boom in routine");
}

TEST_F(CoroutineTest, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
  int reached = 0, steps = 0;
  host->StartCoroutine(Throws(reached));
  host->StartCoroutine(Count(steps, 0.02f, false));
  Step(3, 0.02f);
  EXPECT_EQ(reached, 1);
  // This routine was started after the throwing one and still resumes in all three frames.
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(Log::Contains("boom in routine", LogLevel::Error));
}

Coroutine Inner(std::vector<std::string>& log) {
  co_await WaitForSeconds(0.1f);
  log.push_back("inner");
}
Coroutine Outer(std::vector<std::string>& log) {
  // Awaiting a routine holds this one until the inner routine has returned.
  co_await Inner(log);
  log.push_back("outer");
  co_await WaitForEndOfFrame();
  log.push_back("eof");
}

TEST_F(CoroutineTest, NestedRoutinesRunInlineAndStopByHandleEndsThem) {
  std::vector<std::string> log;
  host->StartCoroutine(Outer(log));
  Step(5, 0.02f);
  // The inner wait takes all five frames (0.1 s), so all three entries fall in the fifth: the
  // outer routine continues without losing a frame, and its end-of-frame wait finishes in that
  // same frame.
  EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer", "eof"}));
  int steps = 0;
  auto h = host->StartCoroutine(Count(steps, 0.02f, false));
  Step(2, 0.02f);
  host->StopCoroutine(h);
  Step(5, 0.02f);
  EXPECT_EQ(steps, 2);
}

Coroutine WaitThenAdd(int& total, int amount) {
  co_await WaitForSeconds(0.01f);
  total += amount;
}

// Ended routines leave their frames and states for the next ones; each new routine still runs
// with its own arguments and its own wait.
TEST_F(CoroutineTest, RoutinesStartedAfterOthersEndedRunWithTheirOwnState) {
  int total = 0;
  for (int round = 1; round <= 4; ++round) {
    // Amounts run from 10 to 14 in the first round up to 40 to 44 in the last, 540 in total, so an
    // argument left over from an earlier round would change the sum.
    for (int i = 0; i < 5; ++i) host->StartCoroutine(WaitThenAdd(total, round * 10 + i));
    // Two frames outlast the 0.01 s wait, so a round has ended before the next one starts.
    Step(2, 0.01f);
  }
  int expected = 0;
  for (int round = 1; round <= 4; ++round)
    for (int i = 0; i < 5; ++i) expected += round * 10 + i;
  EXPECT_EQ(total, expected);
  if (DenseBlocks::Dense()) EXPECT_GE(DenseBlocks::Kept(), 5u) << "ended frames are kept for reuse";
}

TEST_F(CoroutineTest, DestroyingTheOwnerEndsItsRoutines) {
  int steps = 0;
  host->StartCoroutine(Count(steps, 0.02f, false));
  Step(1, 0.02f);
  Destroy(host->gameObject());
  Step(1, 0.02f);  // the destroy happens at the end of this frame
  EXPECT_EQ(steps, 2);
  Step(5, 0.02f);
  EXPECT_EQ(steps, 2);
}

}  // namespace
