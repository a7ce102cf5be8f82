#pragma once
// Shared pieces of the service stand-in tests: a private data folder removed afterwards, a
// loopback HTTP server, and a pump that runs the frame loop's hand-offs until a condition holds.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "TempFolder.h"
#include "platform/engine/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/sdk/core/MainThreadQueue.h"
#include "platform/sdk/core/SdkConfig.h"
#include "platform/sdk/core/Worker.h"
#include "platform/storage/DataFolder.h"

namespace sdk_test {

class SdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsole(false);
    engine::Log::ClearRecent();
    temp_.emplace("pinpath-sdk");
    dir_ = temp_->Path();
    engine::DataFolder::Set(dir_.string());
    sdk::SdkConfig::Instance().Set(nlohmann::json::object());
  }
  void TearDown() override {
    sdk::Worker::Instance().WaitIdle(5);
    sdk::MainThreadQueue::Instance().Clear();
    engine::DataFolder::Set("");
    temp_.reset();
  }
  // Polls HTTP and drains the hand-off queue until `done` holds; at most a few seconds.
  bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 5000; ++i) {
      engine::HttpClient::Instance().Poll();
      sdk::MainThreadQueue::Instance().Drain();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  std::optional<testing_support::TempFolder> temp_;
  std::filesystem::path dir_;
};

// cpp-httplib on 127.0.0.1; routes are added by each test before Start().
class LoopbackServer {
 public:
  httplib::Server server;
  void Start() {
    server.set_keep_alive_max_count(1);
    port_ = server.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    server.stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  int port_ = 0;
  std::thread thread_;
};

}  // namespace sdk_test
