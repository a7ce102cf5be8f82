/*
 * Tests two start-up gates: InternetChecker, which decides between online and offline by trying a
 * target, and FirebaseInitializer, which reports whether its dependency check passed. Loopback
 * ports serve as targets, and a status placed in SdkConfig drives the readiness check. Results
 * arrive some frames after Init(), so the tests poll with StepUntil. The connectivity verdict is
 * static, so the fixture resets it before and after each test.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "EngineTest.h"
#include "framework/BaseFirebaseInitializer.h"
#include "framework/InternetChecker.h"
#include "platform/net/HttpSystem.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/core/SdkConfig.h"
#include "platform/sdk/core/SdkSystem.h"

using namespace Tessel;

namespace {

// A loopback TCP port that accepts connections while the object lives (the kernel completes the
// handshake from the listen backlog), or a port nothing listens on.
class LoopbackPort {
 public:
  // The zeroed address leaves the port at 0, which asks the kernel for a free one; getsockname
  // then reads back the choice. It is stored before the socket may be closed, so Target() names
  // the port in both cases.
  explicit LoopbackPort(bool listening) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    if (listening)
      listen(fd_, 16);
    else
      close(fd_), fd_ = -1;
  }
  // The descriptor is -1 when the constructor has already closed the socket, so it is not closed
  // twice.
  ~LoopbackPort() {
    if (fd_ >= 0) close(fd_);
  }
  std::string Target() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace

class ServiceGatesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine_->System<engine::HttpSystem>();
    engine_->System<sdk::SdkSystem>();
    // SdkConfig is a singleton; an empty object replaces whatever an earlier test has set.
    sdk::SdkConfig::Instance().Set(nlohmann::json::object());
    InternetChecker::ResetStatics();
    InternetChecker::InternetAvailabilityChanged.Add([this](bool v) { changes_.push_back(v); });
  }
  void TearDown() override {
    InternetChecker::ResetStatics();
    EngineTest::TearDown();
  }
  // Frames with a little wall time between them, so service threads can answer.
  template <class F>
  bool StepUntil(F done, int frames = 600) {
    // The condition is checked before each frame, so one that already holds costs no step. A
    // condition that is never true runs the full number of frames, which the tests use to let time
    // pass.
    for (int i = 0; i < frames && !done(); ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // Verdicts in the order they were announced.
  std::vector<bool> changes_;
};

TEST_F(ServiceGatesTest, ConnectivityVerdictFollowsTheTargetsAndAnnouncesOnlyChanges) {
  LoopbackPort closed(false);
  auto* checker = Make("Checker")->AddComponent<InternetChecker>();
  checker->IP1 = closed.Target();
  checker->CheckDelay = 0.1f;
  checker->MaxResponseTime = 1;
  checker->Init();
  ASSERT_TRUE(StepUntil([] { return !InternetChecker::InternetAvailable(); }));
  // Without the rule that only changes are announced, each further failed check would add another
  // false.
  StepUntil([] { return false; }, 60);  // more checks, same verdict
  EXPECT_EQ(changes_, (std::vector<bool>{false}));

  if (!engine::Reachability::HasNetworkInterface())
    GTEST_SKIP() << "no network interface: every check is offline";
  LoopbackPort open(true);
  // The target may change while the checker runs, and a later check picks it up. The listening
  // port must live until the verdict turns.
  checker->IP1 = open.Target();
  ASSERT_TRUE(StepUntil([] { return InternetChecker::InternetAvailable(); }));
  EXPECT_EQ(changes_, (std::vector<bool>{false, true}));
}

// The verdict starts as online, so staying there is no change and nothing is announced.
TEST_F(ServiceGatesTest, WithoutTargetsTheVerdictStaysOnline) {
  auto* checker = Make("Checker")->AddComponent<InternetChecker>();
  checker->Init();
  StepUntil([] { return false; }, 30);
  EXPECT_TRUE(InternetChecker::InternetAvailable());
  EXPECT_TRUE(changes_.empty());
}

TEST_F(ServiceGatesTest, ReadinessGateFollowsTheDependencyCheck) {
  struct Case {
    const char* status;
    FirebaseInitializationStatus expected;
  };
  for (const Case c : {Case{"Available", FirebaseInitializationStatus::Initialized},
                       Case{"UnavailableMissing", FirebaseInitializationStatus::Error}}) {
    // Both cases look for the same message, so the log is emptied to keep one case from deciding
    // the other.
    engine::Log::ClearRecent();
    // The status must be in place before Init(). Even with a delay of 0 the answer comes only in
    // later frames.
    sdk::SdkConfig::Instance().Set(
        {{"analytics_backend", {{"dependency_status", c.status}, {"check_delay_seconds", 0.0}}}});
    auto* gate = Make("Gate")->AddComponent<DefaultNamespace::FirebaseInitializer>();
    std::vector<bool> finished;
    gate->FirebaseInitializationFinished.Add([&](bool ok) { finished.push_back(ok); });
    gate->Init();
    EXPECT_EQ(gate->Status(), FirebaseInitializationStatus::NotInitialized) << "answers come later";
    ASSERT_TRUE(StepUntil([&] { return !finished.empty(); })) << c.status;
    EXPECT_EQ(gate->Status(), c.expected) << c.status;
    EXPECT_EQ(finished, (std::vector<bool>{c.expected == FirebaseInitializationStatus::Initialized}));
    // Compares both ways: the error must be logged for the missing dependency and must be absent
    // for the available one.
    EXPECT_EQ(engine::Log::Contains("Could not resolve all Firebase dependencies: UnavailableMissing",
                                    engine::LogLevel::Error),
              c.expected == FirebaseInitializationStatus::Error);
  }
}
