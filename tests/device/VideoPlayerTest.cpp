/*
 * Steps the engine in 0.02 s frames and compares a video player's clock, playing flag and end
 * notices with the simulated time that has passed. Players made by the fixture's helper report
 * their ends into one counter, so a test with two players reads the sum of both. One test builds
 * its player from JSON content instead, and the last one steps no frames at all: it checks which
 * calls on a web view succeed and what its events report.
 */
#include "platform/device/VideoPlayer.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "platform/device/UrlOpener.h"
#include "platform/device/WebViewModel.h"
#include "platform/engine/ContentLoader.h"

using namespace engine;

class VideoPlayerTest : public testing_support::EngineTest {
 protected:
  VideoPlayer* MakePlayer(float length, bool realTime = false) {
    auto* player = Make("Video")->AddComponent<VideoPlayer>();
    player->clip = "explain";
    player->clipLengthSeconds = length;
    player->useRealTime = realTime;
    player->loopPointReached.Add([this](VideoPlayer*) { ++ends_; });
    return player;
  }
  int ends_ = 0;
};

TEST_F(VideoPlayerTest, PlaysForTheClipLengthThenNotifiesOnce) {
  VideoPlayer* player = MakePlayer(1.0f);
  player->Play();
  Step(30, 0.02f);
  EXPECT_TRUE(player->IsPlaying());
  // 30 frames of 0.02 s make 0.6 s; the tolerance absorbs the rounding of summed frame times.
  EXPECT_NEAR(player->Time(), 0.6, 1e-4);
  EXPECT_EQ(ends_, 0);
  Step(30, 0.02f);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(ends_, 1);
  // 1.2 s have been stepped by now, yet the clock rests on exactly the clip length, so the
  // overshoot is cut off.
  EXPECT_DOUBLE_EQ(player->Time(), 1.0);
  Step(10, 0.02f);
  EXPECT_EQ(ends_, 1);
}

TEST_F(VideoPlayerTest, ScaledClipFreezesWithTimeScaleRealTimeClipGoesOn) {
  VideoPlayer* scaled = MakePlayer(0.5f);
  VideoPlayer* real = MakePlayer(0.5f, true);
  scaled->Play();
  real->Play();
  Time::SetTimeScale(0);
  // 0.8 s of real time outlasts both 0.5 s clips, so the single end counted below can only come
  // from the real-time player.
  Step(40, 0.02f);
  Time::SetTimeScale(1);
  EXPECT_TRUE(scaled->IsPlaying());
  EXPECT_EQ(scaled->Time(), 0.0);
  EXPECT_FALSE(real->IsPlaying());
  EXPECT_EQ(ends_, 1);
}

TEST_F(VideoPlayerTest, LoopingWrapsAndStopRewindsWithoutNotice) {
  VideoPlayer* player = MakePlayer(0.2f);
  player->isLooping = true;
  player->Play();
  Step(25, 0.02f);  // 0.5 s: two wraps
  EXPECT_EQ(ends_, 2);
  EXPECT_TRUE(player->IsPlaying());
  // 0.5 s less two passes of 0.2 s leaves 0.1 s into the third.
  EXPECT_NEAR(player->Time(), 0.1, 1e-4);
  player->Stop();
  EXPECT_EQ(player->Time(), 0.0);
  Step(20, 0.02f);
  EXPECT_EQ(ends_, 2);
}

TEST_F(VideoPlayerTest, LoadsFromContentAndPlaysOnAwake) {
  const auto doc = nlohmann::json::parse(R"({"objects":[{"id":1,"name":"Video","components":[
      {"type":"VideoPlayer","clip":"tree","clipLengthSeconds":0.1,"playOnAwake":true}]}]})");
  const auto batch = ContentLoader::LoadJson(doc, "fixture", *scene_, nullptr);
  ASSERT_EQ(batch.size(), 1u);
  engine_->Wake(batch);
  auto* player = batch.at(0)->GetComponent<VideoPlayer>();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->clip, "tree");
  EXPECT_TRUE(player->IsPlaying());
  // 0.2 s of frames outlast the 0.1 s clip read from the content.
  Step(10, 0.02f);
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(VideoPlayerTest, WebViewOpensClosesAndNotifies) {
  WebViewModel view;
  std::vector<std::string> started;
  int closed = 0;
  view.pageStarted.Add([&](const std::string& url) { started.push_back(url); });
  view.closed.Add([&] { ++closed; });
  EXPECT_FALSE(view.Open("file:///etc/passwd"));
  EXPECT_FALSE(view.IsOpen());
  EXPECT_FALSE(view.Load("https://a.example/")) << "nothing loads into a closed view";
  ASSERT_TRUE(view.Open("https://impact.example/certificate/c-1"));
  EXPECT_TRUE(view.IsOpen());
  EXPECT_TRUE(view.Load("https://impact.example/next"));
  // The refused file address and the load into the closed view left no entry here.
  EXPECT_EQ(started, (std::vector<std::string>{"https://impact.example/certificate/c-1",
                                               "https://impact.example/next"}));
  // The record is static and outlives a test, so it is emptied before use and again at the end.
  UrlOpener::ClearRecorded();
  EXPECT_TRUE(view.OpenInBrowser());
  // The browser gets the page loaded last, not the one the view was opened with.
  EXPECT_EQ(UrlOpener::Recorded(), std::vector<std::string>{"https://impact.example/next"});
  view.Close();
  // Closing a closed view is allowed and sends no second notice.
  view.Close();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(view.IsOpen());
  UrlOpener::ClearRecorded();
}
