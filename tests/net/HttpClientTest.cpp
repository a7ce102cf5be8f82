#include "platform/net/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "EngineTest.h"
#include "platform/engine/Log.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpSystem.h"
#include "platform/net/Reachability.h"

using engine::CurlLibrary;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::Log;

namespace {

// A loopback port nothing listens on: bound, then released.
int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

// A cpp-httplib server on 127.0.0.1 with the routes the game's services use.
class LocalServer {
 public:
  LocalServer() {
    server_.Get("/time", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Set-Cookie", "session=s3cr3t");
      res.set_content(R"({"time":"2026-01-02 03:04:05"})", "application/json");
    });
    server_.Post("/api/v1/certificate/add", [this](const httplib::Request& req, httplib::Response& res) {
      lastAuthorization = req.get_header_value("Authorization");
      lastContentType = req.get_header_value("Content-Type");
      lastBody = req.body;
      res.status = 201;
      res.set_content(R"({"certificate_id":"c-1","certificate_url":"http://127.0.0.1/c-1"})",
                      "application/json");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      for (int i = 0; i < 300 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.set_content("late", "text/plain");
    });
    // One request per connection: a client that keeps connections open must not hold up stop().
    server_.set_keep_alive_max_count(1);
    port = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalServer() {
    release = true;
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  int port = 0;
  std::atomic<bool> release{false};
  std::string lastAuthorization, lastContentType, lastBody;

 private:
  httplib::Server server_;
  std::thread thread_;
};

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsole(false);
    Log::ClearRecent();
  }
  // Polls until the completion ran; at most a few seconds.
  HttpResponse Run(HttpRequest request) {
    std::optional<HttpResponse> answer;
    client_.Send(std::move(request), [&](const HttpResponse& r) { answer = r; });
    EXPECT_FALSE(answer.has_value()) << "completions run from Poll only";
    for (int i = 0; i < 5000 && !answer; ++i) {
      client_.Poll();
      if (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(answer.has_value()) << "no completion";
    return answer.value_or(HttpResponse{});
  }
  LocalServer server_;
  HttpClient client_;
};

}  // namespace

TEST_F(HttpClientTest, GetReturnsStatusBodyAndHeaders) {
  const auto r = Run({.url = server_.Url("/time")});
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, R"({"time":"2026-01-02 03:04:05"})");
  bool hasType = false;
  for (const auto& [name, value] : r.headers)
    hasType |= name == "Content-Type" && value == "application/json";
  EXPECT_TRUE(hasType);
  EXPECT_EQ(client_.Pending(), 0u);
}

// A game that never sends a request never loads libcurl and the libraries it brings.
TEST(HttpClientLibrary, OpensWithTheFirstRequestThatCanStart) {
  if (CurlLibrary::IsOpen()) GTEST_SKIP() << "an earlier test in this process opened it";
  Log::SetConsole(false);
  HttpClient client;
  auto run = [&](HttpRequest request) {
    std::optional<HttpResponse> answer;
    client.Send(std::move(request), [&](const HttpResponse& r) { answer = r; });
    for (int i = 0; i < 5000 && !answer; ++i) {
      client.Poll();
      if (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return answer.value_or(HttpResponse{});
  };
  client.Poll();
  EXPECT_FALSE(CurlLibrary::IsOpen()) << "a client alone opened it";
  EXPECT_FALSE(run({.url = "ftp://127.0.0.1/file"}).ok);
  EXPECT_FALSE(CurlLibrary::IsOpen()) << "a request refused before sending opened it";
  LocalServer server;
  EXPECT_TRUE(run({.url = server.Url("/time")}).ok);
  EXPECT_TRUE(CurlLibrary::IsOpen());
}

TEST_F(HttpClientTest, PostSendsHeadersAndJsonBody) {
  const auto r =
      Run({.method = "POST",
           .url = server_.Url("/api/v1/certificate/add"),
           .headers = {{"Content-Type", "application/json"}, {"Authorization", "Basic dXNlcjpwYXNzd29yZA=="}},
           .body = R"({"name":"Ann","trees":3})"});
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.status, 201);
  EXPECT_EQ(server_.lastAuthorization, "Basic dXNlcjpwYXNzd29yZA==");
  EXPECT_EQ(server_.lastContentType, "application/json");
  EXPECT_EQ(server_.lastBody, R"({"name":"Ann","trees":3})");
  EXPECT_NE(r.body.find("certificate_url"), std::string::npos);
}

TEST_F(HttpClientTest, PostWithoutContentTypeDefaultsToJson) {
  Run({.method = "POST", .url = server_.Url("/api/v1/certificate/add"), .body = "{}"});
  EXPECT_EQ(server_.lastContentType, "application/json");
}

TEST_F(HttpClientTest, NotFoundArrivesAsTransferSuccessWithStatus) {
  const auto r = Run({.url = server_.Url("/api/v1/certificate/none")});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.status, 404);
  EXPECT_TRUE(Log::Contains("-> 404", engine::LogLevel::Warning));
}

TEST_F(HttpClientTest, SlowServerTimesOut) {
  const auto r = Run({.url = server_.Url("/slow"), .timeoutSeconds = 0.2});
  server_.release = true;
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
  EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpClientTest, RefusedConnectionFails) {
  const auto r = Run({.url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/time"});
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("connection failed"), std::string::npos) << r.error;
}

TEST_F(HttpClientTest, RequestsThatCannotStartFailFromPoll) {
  struct Case {
    HttpRequest request;
    const char* reason;
  };
  const Case cases[] = {
      {{.url = "ftp://127.0.0.1/file"}, "only http and https"},
      {{.method = "get", .url = server_.Url("/time")}, "bad method"},
      {{.url = server_.Url("/time"), .body = "x"}, "GET request cannot carry a body"},
      {{.url = server_.Url("/time"), .headers = {{"X-A", "1\r\nInjected: yes"}}}, "line break"},
      {{.url = server_.Url("/time"), .headers = {{"Bad Name", "1"}}}, "bad header name"},
  };
  for (const auto& c : cases) {
    const auto r = Run(c.request);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
  }
}

TEST_F(HttpClientTest, CancelledRequestNeverCompletes) {
  bool called = false;
  const auto id = client_.Send({.url = server_.Url("/time")}, [&](const HttpResponse&) { called = true; });
  EXPECT_TRUE(client_.Cancel(id));
  EXPECT_FALSE(client_.Cancel(id));
  for (int i = 0; i < 50; ++i) client_.Poll();
  EXPECT_FALSE(called);
  EXPECT_EQ(client_.Pending(), 0u);
}

TEST_F(HttpClientTest, ThrowingCompletionIsLoggedAndOthersStillArrive) {
  int delivered = 0;
  client_.Send({.url = "ftp://x"}, [](const HttpResponse&) { throw std::runtime_error("boom"); });
  client_.Send({.url = "ftp://y"}, [&](const HttpResponse&) { ++delivered; });
  client_.Poll();
  EXPECT_EQ(delivered, 1);
  EXPECT_TRUE(Log::Contains("completion threw: boom", engine::LogLevel::Error));
}

TEST_F(HttpClientTest, LogsNeverCarryCredentials) {
  client_.SetDebugLogging(true);
  const std::string url =
      "http://user:pa55word@127.0.0.1:" + std::to_string(server_.port) + "/time?key=qu3ry";
  Run({.url = url,
       .headers = {{"Authorization", "Basic dXNlcjpwYXNzd29yZA=="},
                   {"X-Api-Key", "k3y-value"},
                   {"Accept", "application/json"}}});
  Run({.url = "ftp://user:pa55word@127.0.0.1/?token=qu3ry"});
  std::string all;
  for (const auto& line : Log::Recent()) all += line.text + "\n";
  for (const char* secret : {"dXNlcjpwYXNzd29yZA", "k3y-value", "pa55word", "qu3ry", "s3cr3t"})
    EXPECT_EQ(all.find(secret), std::string::npos) << secret << " leaked in:\n" << all;
  EXPECT_NE(all.find("Authorization: [redacted]"), std::string::npos) << all;
  EXPECT_NE(all.find("Set-Cookie: [redacted]"), std::string::npos) << all;
  EXPECT_NE(all.find("Accept: application/json"), std::string::npos) << all;
}

TEST(HttpLogging, LoggableUrlDropsUserInfoQueryAndFragment) {
  EXPECT_EQ(HttpClient::LoggableUrl("https://a:b@host:8443/p/q?x=1#frag"), "https://host:8443/p/q");
  EXPECT_EQ(HttpClient::LoggableUrl("http://host/a@b"), "http://host/a@b");
  EXPECT_EQ(HttpClient::LoggableHeader("proxy-authorization", "x"), "proxy-authorization: [redacted]");
  EXPECT_EQ(HttpClient::LoggableHeader("X-Session-Token", "x"), "X-Session-Token: [redacted]");
  EXPECT_EQ(HttpClient::LoggableHeader("Content-Type", "text/plain"), "Content-Type: text/plain");
}

class HttpSystemTest : public testing_support::EngineTest {};

TEST_F(HttpSystemTest, FrameLoopDeliversInstanceAnswersOnTheMainThread) {
  LocalServer server;
  engine_->System<engine::HttpSystem>();
  std::optional<HttpResponse> answer;
  std::thread::id thread;
  HttpClient::Instance().Send({.url = server.Url("/time")}, [&](const HttpResponse& r) {
    answer = r;
    thread = std::this_thread::get_id();
  });
  for (int i = 0; i < 5000 && !answer; ++i) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(thread, std::this_thread::get_id());
}

class ReachabilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsole(false);
    Log::ClearRecent();
  }
  std::optional<bool> CheckNow(engine::Reachability& r) {
    std::optional<bool> answer;
    r.Check([&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer.has_value());
    for (int i = 0; i < 5000 && !answer; ++i) {
      r.Poll();
      if (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return answer;
  }
};

TEST_F(ReachabilityTest, UnconfiguredAnswersFalseWithoutProbing) {
  engine::Reachability r;
  EXPECT_FALSE(r.IsConfigured());
  EXPECT_EQ(CheckNow(r), false);
}

TEST_F(ReachabilityTest, AnswersByTcpConnectToTargets) {
  LocalServer server;
  engine::Reachability r;
  r.SetTargets({"127.0.0.1:" + std::to_string(ClosedPort()), "no-port", "127.0.0.1:99999",
                "127.0.0.1:" + std::to_string(server.port)});
  EXPECT_TRUE(Log::Contains("ignoring target 'no-port'", engine::LogLevel::Warning));
  EXPECT_TRUE(Log::Contains("ignoring target '127.0.0.1:99999'", engine::LogLevel::Warning));
  EXPECT_EQ(CheckNow(r), true);
  r.SetTargets({"127.0.0.1:" + std::to_string(ClosedPort())});
  EXPECT_EQ(CheckNow(r), false);
}
